// The sanitizer settings every fuzz target starts with; ASAN_OPTIONS in the environment
// overrides any of them (for a report with full allocation stacks, malloc_context_size=30).
//
// A long run stays within the 256 MB limit only with both:
// - quarantine_size_mb=16: the default quarantine holds 256 MB of freed memory by itself.
// - malloc_context_size=2: ASan keeps every distinct allocation and free stack it records for
//   the whole run. Qt and PCRE2 are built without frame pointers, so deeper stacks unwound
//   through them hold stray words and nearly every one is new: with 8 or more frames the
//   stack store grows by about 0.4 KB an input (450,000 stacks after 50,000 inputs of the
//   syntax-file target) without end, while two frames give a few hundred stacks in all.

extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=2";
}
