// Machine-dependent JNI types for 32-bit Windows, which a Linux JDK does not ship. The JNI calling
// convention there is standard call; the exported names come from radoveriza.def.
#pragma once

#include <stdint.h>

// Empty: dllexport would add the undecorated names beside the two that the .def file gives.
#define JNIEXPORT
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef int32_t jint;
typedef int64_t jlong;
typedef signed char jbyte;
