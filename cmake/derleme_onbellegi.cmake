# The compiler cache, when it is installed. Its base folder is the whole
# source tree, so a clone in another folder (CI's fresh checkout) hits what an
# earlier build stored; precompiled headers need the sloppiness below.
find_program(KAVROLA_CCACHE ccache)
if(KAVROLA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  get_filename_component(_kok "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${_kok} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${KAVROLA_CCACHE})
endif()
