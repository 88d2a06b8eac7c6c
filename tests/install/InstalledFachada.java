// Calls the installed Java library: the jar from the scratch root's share/java, its JNI library
// from its lib/jni. Prints getTime(2, 3).
public class InstalledFachada {
  public static void main(String[] args) {
    System.out.println(remote.Fachada.getTime(2, 3));
  }
}
