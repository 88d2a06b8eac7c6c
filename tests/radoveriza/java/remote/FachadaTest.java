package remote;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The two native methods, called from Java through the built library. */
class FachadaTest {
  private static final long ONE_SECOND_NS = 1_000_000_000L;
  // A wait that returns later than this is too long; leaves room for a busy test machine.
  private static final long LONGEST_WAIT_NS = 1_250_000_000L;

  // The table keeps one row a line.
  // clang-format off
  @ParameterizedTest(name = "getTime({0}, {1}) = {2}")
  @CsvSource({
    "2, 5, 125",
    "0, 59, 59",
    "1, 60, 120",
    "-1, 0, -60",
    "-1, 30, -30",
    "35791394, 7, 2147483647",
    "35791394, 8, -2147483648", // one beyond the largest int wraps
    "-35791394, -9, 2147483647", // one below the smallest int wraps
    "2147483647, 0, -60", // the product alone wraps
  })
  void getTimeConvertsMinutesAndSecondsWrappingLikeJavaInts(int minutes, int seconds, int expected) {
    assertEquals(expected, Fachada.getTime(minutes, seconds));
  }
  // clang-format on

  /** Nanoseconds that one call of waitOneSecond takes, seen from Java. */
  private static long timedWait() {
    long start = System.nanoTime();
    Fachada.waitOneSecond();
    return System.nanoTime() - start;
  }

  private static void assertAboutOneSecond(long elapsedNs, String who) {
    assertTrue(elapsedNs >= ONE_SECOND_NS, who + " returned early, after " + elapsedNs + " ns");
    assertTrue(elapsedNs < LONGEST_WAIT_NS, who + " returned late, after " + elapsedNs + " ns");
  }

  @Test
  void waitOneSecondReturnsNoEarlierThanOneSecondAndSoonAfter() {
    assertAboutOneSecond(timedWait(), "waitOneSecond");
  }

  @ParameterizedTest(name = "{0} threads at once")
  @ValueSource(ints = {2, 8})
  void threadsWaitingAtOnceEachReturnAfterAboutOneSecond(int threads) throws Exception {
    CyclicBarrier start = new CyclicBarrier(threads + 1);
    ExecutorService pool = Executors.newFixedThreadPool(threads);
    try {
      List<Future<Long>> waits = new ArrayList<>();
      for (int i = 0; i < threads; i++) {
        Callable<Long> wait = () -> {
          start.await();
          return timedWait();
        };
        waits.add(pool.submit(wait));
      }
      start.await();
      long allStarted = System.nanoTime();
      for (int i = 0; i < threads; i++) {
        assertAboutOneSecond(waits.get(i).get(), "thread " + i);
      }
      // Side by side, not one after another: the calls share no lock.
      long allDone = System.nanoTime() - allStarted;
      assertTrue(allDone < LONGEST_WAIT_NS, "all threads took " + allDone + " ns");
    } finally {
      pool.shutdownNow();
    }
  }
}
