# Runs the tool with --ogrenciler on GIRDI and compares its output with BEKLENEN.
execute_process(COMMAND ${ARAC} --ogrenciler ${GIRDI}
                OUTPUT_VARIABLE _cikti RESULT_VARIABLE _sonuc)
if(NOT _sonuc EQUAL 0)
  message(FATAL_ERROR "tablo_okuyucu failed (${_sonuc}):\n${_cikti}")
endif()
file(READ ${BEKLENEN} _beklenen)
if(NOT _cikti STREQUAL _beklenen)
  message(FATAL_ERROR "Students differ for ${GIRDI}\n--- got\n${_cikti}\n--- expected\n${_beklenen}")
endif()
