package remote;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTimeoutPreemptively;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.CsvSource;
import org.junit.jupiter.params.provider.ValueSource;

/** The two native methods, called from Java through the built library. */
class FachadaTest {
  private static final long ONE_SECOND_NS = 1_000_000_000L;
  // Only ends a test whose waits never return; how soon after the second a wait returns is
  // for the overshoot benchmark to report, not for a test on a machine of unknown load.
  private static final long HUNG_AFTER_SECONDS = 60;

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

  private static void assertAtLeastOneSecond(long elapsedNs, String who) {
    assertTrue(elapsedNs >= ONE_SECOND_NS, who + " returned early, after " + elapsedNs + " ns");
  }

  @Test
  void waitOneSecondReturnsNoEarlierThanOneSecond() {
    assertTimeoutPreemptively(Duration.ofSeconds(HUNG_AFTER_SECONDS),
        () -> assertAtLeastOneSecond(timedWait(), "waitOneSecond"));
  }

  @ParameterizedTest(name = "{0} threads at once")
  @ValueSource(ints = {2, 8})
  void threadsWaitingAtOnceEachWaitAtLeastOneSecondAndAllReturn(int threads) throws Exception {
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
      for (int i = 0; i < threads; i++) {
        assertAtLeastOneSecond(
            waits.get(i).get(HUNG_AFTER_SECONDS, TimeUnit.SECONDS), "thread " + i);
      }
    } finally {
      pool.shutdownNow();
    }
  }
}
