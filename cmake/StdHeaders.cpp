// The library that precompiles the standard headers the sanitized build's libraries share
// (CMakeLists.txt, KELVANE_STD_HEADERS); it has no code of its own.
