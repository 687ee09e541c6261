// Linked into every executable of a sanitizer build (GAME_SANITIZE): the options the sanitizers
// start with, so the tests, the games they start and a game run by hand all stop at the first
// report with exit code 86 (which no test expects from the game), and leaks are looked for with
// the system-library suppressions of cmake/lsan.supp. Options in ASAN_OPTIONS, LSAN_OPTIONS and
// UBSAN_OPTIONS still override these.
#define GAME_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

GAME_SANITIZER_HOOK __asan_default_options() {
  return "exitcode=86:detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}
GAME_SANITIZER_HOOK __lsan_default_options() {
  return "exitcode=86:print_suppressions=0:suppressions=" GAME_LSAN_SUPPRESSIONS;
}
GAME_SANITIZER_HOOK __ubsan_default_options() { return "exitcode=86:halt_on_error=1:print_stacktrace=1"; }
