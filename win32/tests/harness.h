// What the window tests share: checks that print the failed line and count
// it against the current case, and the run of the cases, each with a window
// of its own, that prints a line a case and the summary, and exits with the
// number of failed cases.
//
//   TEST          every case, at the display's dpi (96 expected)
//   TEST DPI      only the first case (the geometry) and those marked to run at
//                 any dpi, expecting a display of DPI
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

inline int checksFailed = 0; // in the current case
inline UINT expectedDpi = 96;

inline void Check(bool ok, const char* what, int line)
{
    if (!ok) {
        std::printf("  line %d: %s\n", line, what);
        ++checksFailed;
    }
}
#define CHECK(condition) Check((condition), #condition, __LINE__)

template <typename Window> struct Case
{
    const char* name;
    void (*run)(Window&);
    bool atAnyDpi = false;
};

template <typename Window, std::size_t N>
int RunCases(const Case<Window> (&all)[N], int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<Case<Window>> cases(std::begin(all), std::end(all));
    if (argc > 1) {
        expectedDpi = static_cast<UINT>(std::atoi(argv[1]));
        cases = {all[0]};
        for (std::size_t i = 1; i < N; ++i)
            if (all[i].atAnyDpi)
                cases.push_back(all[i]);
    }
    int passed = 0;
    int failed = 0;
    for (const Case<Window>& c : cases) {
        checksFailed = 0;
        {
            Window window;
            c.run(window);
        }
        std::printf("%s %s\n", checksFailed ? "FAIL" : "ok  ", c.name);
        (checksFailed ? failed : passed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    CoUninitialize();
    return failed;
}
