package remote;

import java.io.File;

/**
 * The native timing calls of the library {@code radoveriza}: a one-second busy wait on the
 * high-resolution counter, and the conversion of minutes and seconds into seconds.
 *
 * <p>The methods are static; code that calls them on an instance ({@code new Fachada()}) works
 * too. The library is loaded by its name from {@code java.library.path} when the class is first
 * used.
 */
public class Fachada {
  /** The library's name, as given to {@link System#loadLibrary}. */
  public static final String LIBRARY_NAME = "radoveriza";

  static {
    try {
      System.loadLibrary(LIBRARY_NAME);
    } catch (UnsatisfiedLinkError failure) {
      UnsatisfiedLinkError explained = new UnsatisfiedLinkError(explain(failure));
      explained.initCause(failure);
      throw explained;
    }
  }

  /**
   * Why the library did not load: a file of its name on java.library.path that the loader
   * refused (not a library, the wrong machine, a missing dependency), or no such file at all.
   */
  private static String explain(UnsatisfiedLinkError failure) {
    String fileName = System.mapLibraryName(LIBRARY_NAME);
    String searchPath = System.getProperty("java.library.path", "");
    for (String folder : searchPath.split(File.pathSeparator)) {
      File candidate = new File(folder.isEmpty() ? "." : folder, fileName);
      if (candidate.isFile()) {
        // The loader takes the first file of the name that it finds on the path.
        return "remote.Fachada: the native library file " + candidate.getAbsolutePath()
            + " could not be loaded: " + failure.getMessage();
      }
    }
    return "remote.Fachada: cannot load the native library \"" + LIBRARY_NAME + "\" (file "
        + fileName + ") from java.library.path=" + searchPath
        + "; set -Djava.library.path to the folder that holds it (" + failure.getMessage() + ")";
  }

  /**
   * Holds the calling thread, busy, until one second of the performance counter has passed. Never
   * sleeps; any number of threads may wait at once, each on its own processor time.
   */
  public static native void waitOneSecond();

  /**
   * Returns {@code minutes * 60 + seconds} in int arithmetic: no range check, and a sum beyond the
   * int range wraps in two's complement, as Java's own int arithmetic does.
   */
  public static native int getTime(int minutes, int seconds);
}
