package remote;

/**
 * A program that uses remote.Fachada as a user's program does: prints the results of both calls.
 */
public class FachadaUser {
  public static void main(String[] args) {
    System.out.println("getTime(2, 5) = " + Fachada.getTime(2, 5));
    Fachada.waitOneSecond();
    // Calls written on an instance reach the same static methods.
    System.out.println("instance getTime(1, 60) = " + new Fachada().getTime(1, 60));
  }
}
