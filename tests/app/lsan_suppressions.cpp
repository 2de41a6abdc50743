// The window tests run under LeakSanitizer: the font configuration library that Qt loads
// keeps allocations of its own until the process ends, which is not a leak of the program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
