# moc reads every header an #include names that it can find on its include
# path, the standard library's too, only to learn macros it never needs there:
# most of the time AUTOMOC took went into libstdc++. Every moc runs through a
# small filter that leaves out the compiler's own include folders; the Qt and
# project folders stay, and what moc writes is the same.
set(_moc_disarida)
foreach(_d ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  string(APPEND _moc_disarida "    -I${_d}) ;;\n")
endforeach()
get_target_property(_moc Qt6::moc LOCATION)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/moc_suzgeci.sh @ONLY CONTENT [[#!/bin/sh
for a do
  shift
  case $a in
@_moc_disarida@    *) set -- "$@" "$a" ;;
  esac
done
exec "@_moc@" "$@"
]])
file(CHMOD ${CMAKE_BINARY_DIR}/moc_suzgeci.sh
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Sets the filter on every target of the tree that runs AUTOMOC.
function(kavrola_moc_suzgeci klasor)
  get_property(_hedefler DIRECTORY ${klasor} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_h ${_hedefler})
    get_target_property(_automoc ${_h} AUTOMOC)
    if(_automoc)
      set_target_properties(${_h} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc_suzgeci.sh)
    endif()
  endforeach()
  get_property(_altlar DIRECTORY ${klasor} PROPERTY SUBDIRECTORIES)
  foreach(_a ${_altlar})
    kavrola_moc_suzgeci(${_a})
  endforeach()
endfunction()
