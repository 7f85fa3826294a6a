# The shared precompiled headers of a target (see onderleme/).
function(kavrola_onderleme hedef)
  target_include_directories(${hedef} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/onderleme)
  target_precompile_headers(${hedef} PRIVATE <kavrola_onderleme.h>)
endfunction()

# Unity batches: a target's sources are compiled a few at a time in one
# translation unit, which shares the parsing and the template work of the
# heavy headers (JSON, coroutines, Qt) across the batch. The batch stays small
# so that an edited file recompiles quickly. gcc takes the batched .cpp files
# for headers, and would warn of anonymous-namespace types used by coroutine
# frames defined in them; within one program that warning says nothing.
option(KAVROLA_BIRLESIK "Compile sources in unity batches" ON)
function(kavrola_birlesik hedef boyut)
  if(KAVROLA_BIRLESIK)
    set_target_properties(${hedef} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                          UNITY_BUILD_BATCH_SIZE ${boyut})
    target_compile_options(${hedef} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Moc only looks again at a target's sources when one it has seen changes, so
# a file added to an existing build (a merge, a new test) would be compiled
# before moc had seen it. When the list of sources changes, its last run is
# forgotten and it runs afresh.
function(kavrola_moc_kaynaklari hedef)
  string(SHA256 _iz "${ARGN}")
  set(_dizin ${CMAKE_CURRENT_BINARY_DIR}/${hedef}_autogen)
  set(_eski "")
  if(EXISTS ${_dizin}/kaynaklar.iz)
    file(READ ${_dizin}/kaynaklar.iz _eski)
  endif()
  if(NOT _eski STREQUAL _iz)
    file(REMOVE ${_dizin}/timestamp)
    file(WRITE ${_dizin}/kaynaklar.iz "${_iz}")
  endif()
endfunction()

# Sources of a folder and its subfolders: every .cpp/.h, picked up when files
# are added.
function(kavrola_kaynaklar cikti klasor)
  file(GLOB_RECURSE _k CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${klasor}/*.cpp" "${CMAKE_SOURCE_DIR}/${klasor}/*.h")
  set(${cikti} ${_k} PARENT_SCOPE)
endfunction()

# One test program (`<name>_testleri`) for the tst_*.cpp files of the given
# tests/ folders and their subfolders, linked to the given targets; CTest runs
# it once per file ("<folder>_tst_<name>", named after the top folder), so each
# class runs in a process of its own and a failure names its file, function and
# row. A folder may hold shared helpers for its tests as yardimci_*.cpp/.h,
# which its subfolders' tests include by name.
function(kavrola_testleri ad)
  cmake_parse_arguments(T "" "ETIKET" "KLASORLER;KUTUPHANELER" ${ARGN})
  set(_program "${ad}_testleri")
  set(_kaynaklar ${CMAKE_SOURCE_DIR}/tests/ortak/test_ana.cpp ${CMAKE_SOURCE_DIR}/tests/ortak/test_kaydi.h)
  set(_testler)
  foreach(_klasor ${T_KLASORLER})
    file(GLOB_RECURSE _t CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${_klasor}/tst_*.cpp")
    file(GLOB_RECURSE _y CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/tests/${_klasor}/yardimci_*.cpp" "${CMAKE_SOURCE_DIR}/tests/${_klasor}/yardimci_*.h")
    list(APPEND _kaynaklar ${_t} ${_y})
    foreach(_f ${_t})
      get_filename_component(_ad ${_f} NAME_WE)
      string(REPLACE "/" "_" _onek "${_klasor}")
      list(APPEND _testler "${_onek}_${_ad}" ${_ad})
    endforeach()
  endforeach()
  add_executable(${_program} ${_kaynaklar})
  kavrola_moc_kaynaklari(${_program} ${_kaynaklar})
  kavrola_birlesik(${_program} 8)
  # The source folder reaches the fixtures through a generated header rather
  # than a command-line definition, so a clone elsewhere shares the cache.
  target_include_directories(${_program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/ortak ${CMAKE_BINARY_DIR}/test_yollari)
  foreach(_klasor ${T_KLASORLER})
    target_include_directories(${_program} PRIVATE ${CMAKE_SOURCE_DIR}/tests/${_klasor})
  endforeach()
  target_link_libraries(${_program} PRIVATE ${T_KUTUPHANELER} Qt6::Test)
  # Test code is compiled for speed of building: what it tests is optimised
  # in its own library.
  target_compile_options(${_program} PRIVATE -O0)
  # A program of one test file builds faster without a precompiled header.
  list(LENGTH _testler _sayi)
  if(_sayi GREATER 2)
    kavrola_onderleme(${_program})
  endif()
  # A test is stopped as hung after 15 minutes, a test function alike: a
  # loaded machine (one of two cores busy, twice as many tests as cores) takes
  # several times a quiet one's time, and what a test checks never rests on
  # how long it ran.
  set(_ortam "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false;QTEST_FUNCTION_TIMEOUT=900000")
  # The widget-free programs run a second time against the instrumented
  # libraries.
  set(_denetimli OFF)
  if(KAVROLA_SANITIZE AND T_ETIKET STREQUAL "widgetsiz")
    set(_denetimli ON)
    kavrola_denetimli_program(${_program})
  endif()
  # The test run counts two slots a core (scripts/testler.sh): a test of the
  # screens waits on them about half its time and takes one, a widget-free
  # test computes from start to end and takes two.
  set(_slot 1)
  if(T_ETIKET STREQUAL "widgetsiz")
    set(_slot 2)
  endif()
  while(_testler)
    list(POP_FRONT _testler _test _ad)
    add_test(NAME ${_test} COMMAND ${_program} ${_ad})
    set_tests_properties(${_test} PROPERTIES LABELS "${T_ETIKET}" TIMEOUT 900 ENVIRONMENT "${_ortam}"
                         PROCESSORS ${_slot})
    if(_denetimli)
      add_test(NAME ${_test}_denetimli COMMAND ${_program}_denetimli ${_ad})
      kavrola_denetimli_test(${_test}_denetimli "${_ortam}")
      set_tests_properties(${_test}_denetimli PROPERTIES PROCESSORS ${_slot})
    endif()
  endwhile()
endfunction()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test_yollari/kaynak_dizini.h
     CONTENT "#pragma once\n#define KAVROLA_KAYNAK_DIZINI \"${CMAKE_SOURCE_DIR}\"\n")

# A static library of the .cpp/.h files of one folder. A folder whose sources
# have not arrived yet still gives a (empty) library, so the tree always builds.
function(kavrola_kutuphanesi hedef klasor)
  kavrola_kaynaklar(_k ${klasor})
  if(NOT _k)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${hedef}_bos.cpp "// The folder has no sources yet.\n")
    set(_k ${CMAKE_CURRENT_BINARY_DIR}/${hedef}_bos.cpp)
  endif()
  add_library(${hedef} STATIC ${_k})
  kavrola_moc_kaynaklari(${hedef} ${_k})
  kavrola_birlesik(${hedef} 6)
  target_include_directories(${hedef} PUBLIC ${CMAKE_SOURCE_DIR})
  kavrola_onderleme(${hedef})
endfunction()

# The sanitizer pass (KAVROLA_SANITIZE). The widget-free libraries are
# compiled a second time as <name>_denetimli, instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer. What drives them (the test
# programs, the tools, the school generator, the fake service) is compiled once
# and only linked again, against the instrumented copies: a fault in the
# libraries is caught where it happens, and nothing is compiled twice that need
# not be. The copies are made when the folder that defines the target has been
# read, so that every source and link added after the target is made is seen.
set(KAVROLA_DENETIM_BAYRAKLARI -fsanitize=address,undefined)

# Calls `islev` with the target (and any further arguments) once the current
# folder has been read. A deferred call reads its arguments when it runs, so
# they go in as text.
function(_kavrola_klasor_sonunda islev hedef)
  set(_argumanlar "[[${hedef}]]")
  foreach(_a ${ARGN})
    string(APPEND _argumanlar " [[${_a}]]")
  endforeach()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ${islev} ${_argumanlar})")
endfunction()

# The copies are unoptimised: instrumented, -O1 took half again as long to
# compile, and their tests mostly wait on files and the fake service. A
# library whose tests compute long (the solver) names its own level.
function(kavrola_denetimli_kutuphane hedef)
  if(KAVROLA_SANITIZE)
    set(_duzey -O0)
    if(ARGC GREATER 1)
      set(_duzey ${ARGV1})
    endif()
    _kavrola_klasor_sonunda(_kavrola_denetimli_kutuphane ${hedef} ${_duzey})
  endif()
endfunction()
function(_kavrola_denetimli_kutuphane hedef duzey)
  set(_kopya ${hedef}_denetimli)
  get_target_property(_kaynaklar ${hedef} SOURCES)
  add_library(${_kopya} STATIC ${_kaynaklar})
  kavrola_moc_kaynaklari(${_kopya} ${_kaynaklar})
  foreach(_o INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
             INTERFACE_COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES
             PRECOMPILE_HEADERS UNITY_BUILD UNITY_BUILD_MODE UNITY_BUILD_BATCH_SIZE)
    get_target_property(_d ${hedef} ${_o})
    if(_d)
      set_property(TARGET ${_kopya} PROPERTY ${_o} "${_d}")
    endif()
  endforeach()
  target_compile_options(${_kopya} PRIVATE ${duzey} -g1 -fno-omit-frame-pointer
                         ${KAVROLA_DENETIM_BAYRAKLARI} -fno-sanitize-recover=undefined)
  target_link_options(${_kopya} INTERFACE ${KAVROLA_DENETIM_BAYRAKLARI})
endfunction()

# A program or static library of driving code: the same objects, linked to the
# instrumented copies of what it links.
function(kavrola_denetimli_program hedef)
  if(KAVROLA_SANITIZE)
    _kavrola_klasor_sonunda(_kavrola_denetimli_program ${hedef})
  endif()
endfunction()
function(_kavrola_denetimli_program hedef)
  set(_kopya ${hedef}_denetimli)
  get_target_property(_tur ${hedef} TYPE)
  if(_tur STREQUAL "EXECUTABLE")
    add_executable(${_kopya} $<TARGET_OBJECTS:${hedef}>)
    set(_kapsam PRIVATE)
  else()
    add_library(${_kopya} STATIC $<TARGET_OBJECTS:${hedef}>)
    set(_kapsam PUBLIC)
  endif()
  set_target_properties(${_kopya} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  get_target_property(_baglar ${hedef} LINK_LIBRARIES)
  set(_yeni)
  foreach(_b ${_baglar})
    if(TARGET ${_b}_denetimli)
      list(APPEND _yeni ${_b}_denetimli)
    else()
      list(APPEND _yeni ${_b})
    endif()
  endforeach()
  target_link_libraries(${_kopya} ${_kapsam} ${_yeni})
  target_link_options(${_kopya} ${_kapsam} ${KAVROLA_DENETIM_BAYRAKLARI})
  get_target_property(_bagimli ${hedef} MANUALLY_ADDED_DEPENDENCIES)
  if(_bagimli)
    add_dependencies(${_kopya} ${_bagimli})
  endif()
endfunction()

# A test of the sanitizer pass: its own label, and the sanitizers told to stop
# at the first fault (leaks are left out: Qt and the keyring keep theirs to the
# end).
function(kavrola_denetimli_test test ortam)
  set(_ortam ${ortam} ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
  set_tests_properties(${test} PROPERTIES LABELS denetimli TIMEOUT 900 ENVIRONMENT "${_ortam}")
endfunction()
