# Test sources compiled a batch at a time, each batch as one translation unit, so that the compiler
# reads GoogleTest, GoogleMock and the model's headers once for all of them instead of once each.
#
# A test source keeps its helpers, fixtures and tests in an anonymous namespace; in one translation
# unit all those namespaces would be one, and two sources' `Fixture` or `MakeBook` would meet. In a
# batch each source's anonymous namespace gets a name of the source's own instead:
#     namespace { ... }  // namespace     becomes     namespace unit_<source> { ... }  // namespace
# so that names of the same spelling in the other sources of the batch, and in headers a later
# source includes, live apart from it. That holds for a source whose code all stands inside its
# anonymous namespaces (outside them only includes, comments and the named namespaces around them),
# as clang-format writes them: `namespace {` and `}  // namespace` at the line's start.
# kelvane_test_batches (CMakeLists.txt) batches only such sources and compiles any other alone.
#
# As a script: cmake -DOUTPUT=<file> -DSOURCES=<source|source...> -DROOT=<repository> -P <this>
# writes the batch. A source edited since the build was configured so that it no longer keeps to
# that shape is written with the directive that makes its names visible around it, as the language
# does for an anonymous namespace; the next configuration compiles it alone.

cmake_policy(VERSION 3.20)

# kelvane_self_contained(<out> <content>): sets <out> to whether every line of <content> outside its
# anonymous namespaces is an include, another preprocessor line, a comment, blank, or the opening or
# closing of a named namespace.
function(kelvane_self_contained out content)
  set(rest "\n${content}")
  set(outside "")
  while(TRUE)
    string(FIND "${rest}" "\nnamespace {\n" open)
    if(open EQUAL -1)
      string(APPEND outside "${rest}")
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${open} before)
    string(APPEND outside "${before}")
    math(EXPR start "${open} + 13")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "\n}  // namespace\n" close)
    if(close EQUAL -1)
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
    math(EXPR start "${close} + 17")
    string(SUBSTRING "${rest}" ${start} -1 rest)
    set(rest "\n${rest}")
  endwhile()
  string(REGEX REPLACE "\n[ \t]*(#|//)[^\n]*" "\n" outside "${outside}")
  string(REGEX REPLACE "\nnamespace [A-Za-z_:]+ [{]" "\n" outside "${outside}")
  string(REGEX REPLACE "\n}  // namespace [A-Za-z_:]+" "\n" outside "${outside}")
  string(STRIP "${outside}" outside)
  if(outside STREQUAL "")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(text "// Made by cmake/TestBatch.cmake from the test sources below: edit those, not this.\n")
foreach(source IN LISTS SOURCES)
  file(READ "${source}" content)
  file(RELATIVE_PATH relative "${ROOT}" "${source}")
  string(MAKE_C_IDENTIFIER "unit_${relative}" unit)
  kelvane_self_contained(contained "${content}")
  if(contained)
    set(named "namespace ${unit} {")
  else()
    set(named "namespace ${unit} {} using namespace ${unit}; namespace ${unit} {")
  endif()
  string(REGEX REPLACE "(^|\n)([ \t]*)namespace[ \t]*[{]" "\\1\\2${named}" content "${content}")
  string(APPEND text "#line 1 \"${source}\"\n${content}\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
