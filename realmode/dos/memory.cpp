// The four memory routines that g++ may call on its own for block copies, fills and
// compares, even in freestanding code; the DOS build has no C library to supply them, and the
// linker keeps only those that a program's code calls. Built with
// -fno-tree-loop-distribute-patterns so that these loops do not become calls to themselves.
using size_t = decltype(sizeof 0);

extern "C" {

void* memcpy(void* destination, const void* source, size_t bytes) {
  auto* to = static_cast<unsigned char*>(destination);
  auto* from = static_cast<const unsigned char*>(source);
  while (bytes--) *to++ = *from++;
  return destination;
}

void* memmove(void* destination, const void* source, size_t bytes) {
  auto* to = static_cast<unsigned char*>(destination);
  auto* from = static_cast<const unsigned char*>(source);
  if (to < from) return memcpy(destination, source, bytes);
  while (bytes--) to[bytes] = from[bytes];
  return destination;
}

void* memset(void* destination, int value, size_t bytes) {
  auto* to = static_cast<unsigned char*>(destination);
  while (bytes--) *to++ = static_cast<unsigned char>(value);
  return destination;
}

int memcmp(const void* left, const void* right, size_t bytes) {
  auto* a = static_cast<const unsigned char*>(left);
  auto* b = static_cast<const unsigned char*>(right);
  for (; bytes; --bytes, ++a, ++b)
    if (*a != *b) return *a - *b;
  return 0;
}
}
