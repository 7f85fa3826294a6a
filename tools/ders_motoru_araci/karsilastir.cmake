# Runs ARAC KOMUT GIRDI; checks the exit status KOD, the standard output
# against the file CIKTI and the standard error against the text HATA.
execute_process(COMMAND ${ARAC} ${KOMUT} ${GIRDI}
  OUTPUT_VARIABLE _cikti ERROR_VARIABLE _hata RESULT_VARIABLE _kod)
if(NOT _kod EQUAL KOD)
  message(FATAL_ERROR "status ${_kod}, expected ${KOD}; stderr: ${_hata}")
endif()
if(CIKTI)
  file(READ ${CIKTI} _beklenen)
  if(NOT _cikti STREQUAL _beklenen)
    message(FATAL_ERROR "output differs from ${CIKTI}:\n${_cikti}")
  endif()
endif()
if(HATA)
  string(STRIP "${_hata}" _hata)
  if(NOT _hata STREQUAL HATA)
    message(FATAL_ERROR "stderr '${_hata}', expected '${HATA}'")
  endif()
endif()
