// Under the address sanitizer, memory is overwritten when it is freed: a text read after its
// owner is gone (by library code the sanitizer does not watch) then differs from the text
// that was shown, which the window tests see.
extern "C" const char* __asan_default_options() { return "max_free_fill_size=4096"; }
