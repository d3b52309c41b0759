// glibc loads an iconv module when the first descriptor for its code page is
// opened and unloads it when the last one closes.  The character-code layer
// opens a descriptor per conversion, so a fuzzer that converts a few
// characters per input would spend nearly all its time loading modules:
// holding one descriptor per code page open for the whole run keeps them
// loaded.  Changes no result, only the speed of the run.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <iterator>

inline void KeepCharsetModulesLoaded()
{
    constexpr const char* kNames[] = {"CP932", "CP936", "CP949", "CP950", "CP1252", "UTF-16LE", "UTF-16BE", "UTF-32BE"};
    // Never closed, on purpose; kept reachable so no leak is reported.
    static iconv_t kept[std::size(kNames)];
    for (std::size_t i = 0; i < std::size(kNames); ++i) kept[i] = iconv_open("UTF-32LE", kNames[i]);
}
