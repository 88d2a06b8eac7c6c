package remote;

import java.util.Arrays;

/**
 * Prints what the native calls cost seen from Java: the overshoot of waitOneSecond beyond one
 * second, and nanoseconds per getTime call beside the same arithmetic in plain Java.
 */
public class FachadaBenchmark {
  private static final int WAIT_CALLS = 20;
  private static final int CALLS_PER_ROUND = 100_000_000;
  private static final int ROUNDS = 7;

  private static int nativeSum(int calls) {
    int sum = 0;
    for (int i = 0; i < calls; i++) {
      sum += Fachada.getTime(i, i & 63);
    }
    return sum;
  }

  private static int plainSum(int calls) {
    int sum = 0;
    for (int i = 0; i < calls; i++) {
      sum += i * 60 + (i & 63);
    }
    return sum;
  }

  private interface Loop {
    int run(int calls);
  }

  /** Median nanoseconds per call over the rounds, after a warm-up for the JIT compiler. */
  private static double nsPerCall(Loop loop) {
    int sink = 0;
    for (int i = 0; i < 3; i++) {
      sink += loop.run(CALLS_PER_ROUND / 10);
    }
    double[] rounds = new double[ROUNDS];
    for (int r = 0; r < ROUNDS; r++) {
      long start = System.nanoTime();
      sink += loop.run(CALLS_PER_ROUND);
      rounds[r] = (System.nanoTime() - start) / (double) CALLS_PER_ROUND;
    }
    if (sink == 42) {
      System.out.println("(sink " + sink + ")"); // keeps the sums alive
    }
    Arrays.sort(rounds);
    return rounds[ROUNDS / 2];
  }

  public static void main(String[] args) {
    long[] overshoots = new long[WAIT_CALLS];
    for (int i = 0; i < WAIT_CALLS; i++) {
      long start = System.nanoTime();
      Fachada.waitOneSecond();
      overshoots[i] = System.nanoTime() - start - 1_000_000_000L;
    }
    Arrays.sort(overshoots);
    System.out.printf("waitOneSecond from Java, %d calls: overshoot beyond one second%n"
            + "  median %d ns, min %d ns, max %d ns%n",
        WAIT_CALLS, overshoots[WAIT_CALLS / 2], overshoots[0], overshoots[WAIT_CALLS - 1]);
    System.out.printf(
        "getTime from Java: %.2f ns per call; the same arithmetic in plain Java: %.2f ns%n",
        nsPerCall(FachadaBenchmark::nativeSum), nsPerCall(FachadaBenchmark::plainSum));
  }
}
