package remote;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The library found, or not, by a fresh JVM that runs FachadaUser with the jar. */
class LibraryLoadingTest {
  private record Run(int exitStatus, String stdout, String stderr) {}

  private static String jarOf(Class<?> type) throws URISyntaxException {
    // A class literal does not initialise the class: Fachada's library is not loaded here.
    return new File(type.getProtectionDomain().getCodeSource().getLocation().toURI()).getPath();
  }

  private static Run runFachadaUser(String libraryPath, Path outputs) throws Exception {
    String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
    String classPath = jarOf(Fachada.class) + File.pathSeparator + jarOf(FachadaUser.class);
    File stdout = outputs.resolve("stdout.txt").toFile();
    File stderr = outputs.resolve("stderr.txt").toFile();
    Process process = new ProcessBuilder(List.of(java, "-Djava.library.path=" + libraryPath, "-cp",
                                             classPath, FachadaUser.class.getName()))
                          .redirectOutput(stdout)
                          .redirectError(stderr)
                          .start();
    assertTrue(process.waitFor(60, TimeUnit.SECONDS), "the child JVM did not finish");
    return new Run(process.exitValue(), Files.readString(stdout.toPath(), StandardCharsets.UTF_8),
        Files.readString(stderr.toPath(), StandardCharsets.UTF_8));
  }

  @Test
  void aProgramWithTheJarAndTheLibraryCallsBothMethods(@TempDir Path outputs) throws Exception {
    Run run = runFachadaUser(System.getProperty("java.library.path"), outputs);
    assertEquals(0, run.exitStatus(), run.stderr());
    assertEquals(
        "getTime(2, 5) = 125\ninstance getTime(1, 60) = 120\n", run.stdout().replace("\r", ""));
  }

  @Test
  void aMissingLibraryIsReportedByItsNameAndWhereItWasLookedFor(@TempDir Path noLibraryHere)
      throws Exception {
    Path outputs = Files.createDirectory(noLibraryHere.resolve("outputs"));
    Run run = runFachadaUser(noLibraryHere.toString(), outputs);
    assertNotEquals(0, run.exitStatus());
    assertTrue(run.stderr().contains("\"radoveriza\""), run.stderr());
    assertTrue(run.stderr().contains(System.mapLibraryName("radoveriza")), run.stderr());
    assertTrue(run.stderr().contains("java.library.path=" + noLibraryHere), run.stderr());
  }

  @Test
  void aFileOfTheLibrarysNameThatIsNoLibraryIsNamedWithTheLoadersReason(@TempDir Path folder)
      throws Exception {
    Path outputs = Files.createDirectory(folder.resolve("outputs"));
    Path broken = Files.writeString(
        folder.resolve(System.mapLibraryName("radoveriza")), "not a shared object\n".repeat(20));
    Run run = runFachadaUser(folder.toString(), outputs);
    assertNotEquals(0, run.exitStatus());
    assertTrue(run.stderr().contains(
                   "the native library file " + broken + " could not be loaded: "),
        run.stderr());
    assertTrue(run.stderr().contains("invalid ELF header"), run.stderr());
    assertFalse(run.stderr().contains("set -Djava.library.path"), run.stderr());
  }
}
