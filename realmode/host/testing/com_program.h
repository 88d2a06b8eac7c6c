// The 16-bit machine for tests: a .COM file run in real mode under unicorn's x86 emulation, on
// the installed host machine. The image is loaded after a program segment prefix as DOS loads
// it; every INT is answered by dos_services, every IN and OUT by the machine's port bus, until
// the program ends through INT 21h/4Ch. Given as the program of a ScriptedMachine, it runs on
// that machine's virtual time with its keys, sensors, snapshots and records.
#pragma once

#include <stdint.h>

#include <exception>
#include <string>
#include <vector>

struct uc_struct;

class ComProgram {
 public:
  // What the start-up code's processor test finds in FLAGS bits 12 to 15: on an 8086 (or
  // 80186) they always read as set, on a 286 in real mode always as clear.
  enum class Processor { i8086, i286, i386 };

  explicit ComProgram(const std::string& image, Processor processor = Processor::i386);
  ~ComProgram();
  ComProgram(const ComProgram&) = delete;
  ComProgram& operator=(const ComProgram&) = delete;

  // Runs the program once. It returns only by an exception: the one that the machine's end
  // of the run throws from an operation, or std::runtime_error for a fault of the program.
  [[noreturn]] void run();

 private:
  static void onInterrupt(uc_struct* engine, uint32_t number, void* self);
  static uint32_t onPortIn(uc_struct* engine, uint32_t port, int bytes, void* self);
  static void onPortOut(uc_struct* engine, uint32_t port, int bytes, uint32_t value, void* self);
  static void onInstruction(uc_struct* engine, uint64_t address, uint32_t bytes, void* self);

  // Runs an answer to the program; a throw stops the emulation and is thrown again by run.
  template <typename Answer>
  void answer(Answer&& work);
  uint16_t reg16(int id);
  void setReg16(int id, uint16_t value);

  std::vector<uint8_t> memory_;
  Processor processor_;
  bool fixPushedFlags_ = false;
  uc_struct* engine_ = nullptr;
  std::exception_ptr pending_;
};
