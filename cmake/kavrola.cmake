# Sources of a folder: every .cpp/.h in it, picked up when files are added.
function(kavrola_kaynaklar cikti klasor)
  file(GLOB _k CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/${klasor}/*.cpp" "${CMAKE_SOURCE_DIR}/${klasor}/*.h")
  set(${cikti} ${_k} PARENT_SCOPE)
endfunction()

# One test program per tests/<folder>/tst_*.cpp, linked to the given targets.
# A folder may hold shared helpers for its tests as yardimci_*.cpp/.h.
function(kavrola_testleri klasor)
  cmake_parse_arguments(T "" "ETIKET" "KUTUPHANELER" ${ARGN})
  file(GLOB _testler CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${klasor}/tst_*.cpp")
  file(GLOB _yardimcilar CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/tests/${klasor}/yardimci_*.cpp" "${CMAKE_SOURCE_DIR}/tests/${klasor}/yardimci_*.h")
  foreach(_t ${_testler})
    get_filename_component(_ad ${_t} NAME_WE)
    string(REPLACE "/" "_" _onek "${klasor}")
    set(_hedef "${_onek}_${_ad}")
    add_executable(${_hedef} ${_t} ${_yardimcilar})
    target_link_libraries(${_hedef} PRIVATE ${T_KUTUPHANELER} Qt6::Test)
    target_compile_definitions(${_hedef} PRIVATE
      KAVROLA_KAYNAK_DIZINI="${CMAKE_SOURCE_DIR}"
      KAVROLA_TEST_DIZINI="${CMAKE_SOURCE_DIR}/tests/${klasor}")
    add_test(NAME ${_hedef} COMMAND ${_hedef})
    set_tests_properties(${_hedef} PROPERTIES
      LABELS "${T_ETIKET}"
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QT_LOGGING_RULES=qt.qpa.*=false")
  endforeach()
endfunction()

# A static library of the .cpp/.h files of one folder. A folder whose sources
# have not arrived yet still gives a (empty) library, so the tree always builds.
function(kavrola_kutuphanesi hedef klasor)
  kavrola_kaynaklar(_k ${klasor})
  if(NOT _k)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${hedef}_bos.cpp "// The folder has no sources yet.\n")
    set(_k ${CMAKE_CURRENT_BINARY_DIR}/${hedef}_bos.cpp)
  endif()
  add_library(${hedef} STATIC ${_k})
  target_include_directories(${hedef} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()
