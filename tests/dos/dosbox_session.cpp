#include "tests/dos/dosbox_session.h"

#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {
constexpr const char* keysFile = "KEYS.TXT";
constexpr const char* outputFile = "OUT.TXT";
constexpr const char* errorLevelFile = "LEVEL.TXT";
constexpr const char* batchFile = "RUN.BAT";
constexpr const char* keysProbe = "SCRNKEYS.COM";
constexpr const char* screenFile = "SCREEN.BIN";
constexpr int highestErrorLevel = 255;

// DOS can only test "errorlevel N or more", and a redirection on an "if" line takes effect
// even when the test fails, so the batch tests from the highest level down and jumps to the
// line that writes the exit code. It ends DOSBox's shell itself: control does not come back
// from a batch started by another one.
std::string batchText(const DosRun& run) {
  std::string text = "@echo off\r\n";
  for (int i = 0; i < run.earlierRuns; ++i) text += run.program + " < " + keysFile + " > NUL\r\n";
  if (run.bufferKeys.empty()) {
    text += run.program + " < " + keysFile + " > " + outputFile + "\r\n";
  } else {
    text += std::string(keysProbe) + " " + run.bufferKeys + "\r\n" + run.program + "\r\n";
  }
  for (int level = highestErrorLevel; level >= 0; --level)
    text +=
        "if errorlevel " + std::to_string(level) + " goto level" + std::to_string(level) + "\r\n";
  for (int level = highestErrorLevel; level >= 0; --level)
    text += ":level" + std::to_string(level) + "\r\necho " + std::to_string(level) + " > " +
            errorLevelFile + "\r\nexit\r\n";
  return text;
}

int parseErrorLevel(const std::string& text) {
  try {
    return text.empty() ? -1 : std::stoi(text);
  } catch (const std::exception&) {
    return -1;
  }
}
}  // namespace

DosOutcome runInDosBox(const DosRun& run) {
  ScratchFolder folder{"dos-test"};
  const std::filesystem::path& c = folder.path();
  for (const std::string& file : {run.program, std::string(keysProbe)})
    std::filesystem::copy_file(std::filesystem::path(DOS_PROGRAMS_DIR) / file, c / file);
  writeFile(c / keysFile, run.keys);
  writeFile(c / batchFile, batchText(run));

  std::vector<std::string> argv = {DOSBOX_PATH, "-conf", DOSBOX_CONFIG, "-c",
                                   "mount c " + c.string()};
  if (!run.driveA.empty())
    argv.insert(argv.end(), {"-c", "imgmount a " + run.driveA.string() + " -t floppy"});
  argv.insert(argv.end(), {"-c", "c:", "-c", batchFile});
  // No display and no sound device: SDL's dummy drivers. HOME keeps DOSBox's own files here.
  std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                          "HOME=" + c.string()};
  std::filesystem::path log = c / "dosbox.log";
  ProgramRun result = runFileToFile(argv, "/dev/null", log, environment);

  DosOutcome outcome;
  outcome.finished = result.exited && result.exitStatus == 0;
  outcome.errorLevel = parseErrorLevel(readWholeFile(c / errorLevelFile));
  outcome.output = readWholeFile(c / outputFile);
  outcome.screen = readWholeFile(c / screenFile);
  outcome.log = readWholeFile(log);
  return outcome;
}
