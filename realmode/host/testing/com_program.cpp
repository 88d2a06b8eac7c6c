#include "realmode/host/testing/com_program.h"

#include <stdio.h>
#include <unicorn/unicorn.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "realmode/host/testing/dos_services.h"
#include "realmode/realmode.h"

namespace {
// One megabyte and the 64 KiB above it that a segment near its top reaches in real mode.
constexpr size_t addressSpaceBytes = 0x110000;
constexpr uint16_t programSegment = 0x1000;  // where DOS put the program segment prefix
constexpr uint16_t imageOffset = 0x100;      // the image follows its 256 bytes
constexpr uint16_t stackTop = 0xFFFE;        // SP at start, a zero word above it
constexpr uint16_t memoryTopSegment = 0xA000;
constexpr size_t largestImage = stackTop - imageOffset;
// Memory outside the image holds what earlier programs left, here INT 3 throughout: a .bss
// that the start-up code leaves unzeroed shows, and a jump out of the program stops at once.
constexpr uint8_t leftoverByte = 0xCC;
// Bytes of the program segment prefix that a .COM may look at.
constexpr uint8_t exitCall[] = {0xCD, 0x20};  // INT 20h at offset 0
constexpr size_t memoryTopAt = 0x02;
constexpr size_t commandTailAt = 0x80;  // length 0, then a carriage return
constexpr uint8_t carriageReturn = 0x0D;

constexpr uint8_t pushFlagsOpcode = 0x9C;  // PUSHF with a 16-bit operand
constexpr uint16_t flagsBits12To15 = 0xF000;
constexpr uint32_t carryFlag = 0x0001;
constexpr uint32_t zeroFlag = 0x0040;

size_t linear(uint16_t segment, uint16_t offset) { return segment * size_t{16} + offset; }

void check(uc_err result, const char* what) {
  if (result != UC_ERR_OK)
    throw std::runtime_error(std::string("unicorn: ") + what + ": " + uc_strerror(result));
}
}  // namespace

ComProgram::ComProgram(const std::string& image, Processor processor)
    : memory_(addressSpaceBytes, leftoverByte), processor_(processor) {
  if (image.empty() || image.size() > largestImage)
    throw std::invalid_argument("a .COM image of " + std::to_string(image.size()) + " bytes");
  const size_t psp = linear(programSegment, 0);
  std::fill_n(memory_.begin() + psp, imageOffset, 0);
  std::copy(std::begin(exitCall), std::end(exitCall), memory_.begin() + psp);
  memory_[psp + memoryTopAt] = static_cast<uint8_t>(memoryTopSegment);
  memory_[psp + memoryTopAt + 1] = static_cast<uint8_t>(memoryTopSegment >> 8);
  memory_[psp + commandTailAt + 1] = carriageReturn;
  std::copy(image.begin(), image.end(), memory_.begin() + psp + imageOffset);
  memory_[psp + stackTop] = memory_[psp + stackTop + 1] = 0;

  check(uc_open(UC_ARCH_X86, UC_MODE_16, &engine_), "open");
  check(uc_mem_map_ptr(engine_, 0, memory_.size(), UC_PROT_ALL, memory_.data()), "map memory");
  for (int segment : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS})
    setReg16(segment, programSegment);
  setReg16(UC_X86_REG_SP, stackTop);

  uc_hook hook;
  check(
      uc_hook_add(engine_, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(&onInterrupt), this, 1, 0),
      "hook interrupts");
  check(uc_hook_add(engine_, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&onPortIn), this, 1, 0,
                    UC_X86_INS_IN),
        "hook IN");
  check(uc_hook_add(engine_, &hook, UC_HOOK_INSN, reinterpret_cast<void*>(&onPortOut), this, 1, 0,
                    UC_X86_INS_OUT),
        "hook OUT");
  if (processor_ != Processor::i386) {
    const size_t start = psp + imageOffset;
    check(uc_hook_add(engine_, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&onInstruction), this,
                      start, start + image.size() - 1),
          "hook the processor test");
  }
}

ComProgram::~ComProgram() { uc_close(engine_); }

void ComProgram::run() {
  // Emulation ends only when an answer stops it; the end address is never executed.
  const uint64_t neverReached = 0;
  uc_err result = uc_emu_start(engine_, linear(programSegment, imageOffset), neverReached, 0, 0);
  if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
  char where[64];
  snprintf(where, sizeof where, " at %04X:%04X", reg16(UC_X86_REG_CS), reg16(UC_X86_REG_IP));
  throw std::runtime_error(std::string("the .COM program stopped: ") + uc_strerror(result) + where);
}

template <typename Answer>
void ComProgram::answer(Answer&& work) {
  if (pending_) return;  // the emulation is stopping: the rest of its block changes nothing
  try {
    work();
  } catch (...) {
    pending_ = std::current_exception();
    uc_emu_stop(engine_);
  }
}

uint16_t ComProgram::reg16(int id) {
  uint64_t value = 0;
  check(uc_reg_read(engine_, id, &value), "read a register");
  return static_cast<uint16_t>(value);
}

void ComProgram::setReg16(int id, uint16_t value) {
  uint64_t wide = value;
  check(uc_reg_write(engine_, id, &wide), "write a register");
}

void ComProgram::onInterrupt(uc_struct* engine, uint32_t number, void* self) {
  auto* program = static_cast<ComProgram*>(self);
  program->answer([&] {
    uint32_t flags = 0;
    check(uc_reg_read(engine, UC_X86_REG_EFLAGS, &flags), "read FLAGS");
    ServiceRegisters r{program->reg16(UC_X86_REG_AX), program->reg16(UC_X86_REG_BX),
                       program->reg16(UC_X86_REG_CX), program->reg16(UC_X86_REG_DX),
                       program->reg16(UC_X86_REG_DS), program->reg16(UC_X86_REG_ES),
                       (flags & carryFlag) != 0,      (flags & zeroFlag) != 0};
    answerInterrupt(static_cast<uint8_t>(number), r, program->memory_);
    program->setReg16(UC_X86_REG_AX, r.ax);
    program->setReg16(UC_X86_REG_BX, r.bx);
    program->setReg16(UC_X86_REG_CX, r.cx);
    program->setReg16(UC_X86_REG_DX, r.dx);
    flags = (flags & ~(carryFlag | zeroFlag)) | (r.carry ? carryFlag : 0) | (r.zero ? zeroFlag : 0);
    check(uc_reg_write(engine, UC_X86_REG_EFLAGS, &flags), "write FLAGS");
  });
}

uint32_t ComProgram::onPortIn(uc_struct*, uint32_t port, int bytes, void* self) {
  auto* program = static_cast<ComProgram*>(self);
  uint32_t value = 0xFF;
  program->answer([&] {
    if (bytes != 1) throw UnansweredService("IN of more than one byte");
    value = portIn(static_cast<uint16_t>(port));
  });
  return value;
}

void ComProgram::onPortOut(uc_struct*, uint32_t port, int bytes, uint32_t value, void* self) {
  auto* program = static_cast<ComProgram*>(self);
  program->answer([&] {
    if (bytes != 1) throw UnansweredService("OUT of more than one byte");
    portOut(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
  });
}

// Before each instruction of the image on an older processor: the word that a PUSHF has just
// put on the stack gets that processor's bits 12 to 15.
void ComProgram::onInstruction(uc_struct*, uint64_t address, uint32_t, void* self) {
  auto* program = static_cast<ComProgram*>(self);
  program->answer([&] {
    if (program->fixPushedFlags_) {
      size_t top = linear(program->reg16(UC_X86_REG_SS), program->reg16(UC_X86_REG_SP));
      uint8_t& high = program->memory_[top + 1];
      high = program->processor_ == Processor::i8086 ? high | flagsBits12To15 >> 8
                                                     : high & ~flagsBits12To15 >> 8;
      program->fixPushedFlags_ = false;
    }
    program->fixPushedFlags_ = program->memory_[address] == pushFlagsOpcode;
  });
}
