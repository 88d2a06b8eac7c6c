package remote;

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
    } catch (UnsatisfiedLinkError notFound) {
      UnsatisfiedLinkError explained =
          new UnsatisfiedLinkError("remote.Fachada: cannot load the native library \""
              + LIBRARY_NAME + "\" (file " + System.mapLibraryName(LIBRARY_NAME)
              + ") from java.library.path=" + System.getProperty("java.library.path", "")
              + "; set -Djava.library.path to the folder that holds it (" + notFound.getMessage()
              + ")");
      explained.initCause(notFound);
      throw explained;
    }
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
