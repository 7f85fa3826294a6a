# The application library: entry, root view, theme, shared parts and screens,
# with the widget-free core and report builders linked in whole.
set(_app_kaynaklar)
foreach(_k main theme bilesenler ekranlar)
  kavrola_kaynaklar(_s ${_k})
  list(APPEND _app_kaynaklar ${_s})
endforeach()
add_library(app SHARED ${_app_kaynaklar})
kavrola_moc_kaynaklari(app ${_app_kaynaklar})
kavrola_birlesik(app 6)
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR})
kavrola_onderleme(app)
target_link_libraries(app
  PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,cekirdek,raporlar,ders_motoru>"
  PUBLIC ${KAVROLA_CEKIRDEK_BAGIMLILIKLARI} ${KAVROLA_RAPOR_BAGIMLILIKLARI}
         Qt6::Widgets Qt6::PrintSupport Qt6::Pdf Qt6::Svg Qt6::SvgWidgets
  PRIVATE Qt6::WebEngineWidgets)
# The program's version and build number, sent at sign-in and shown.
set(KAVROLA_DERLEME_NO "1" CACHE STRING "Build number of the program")
target_compile_definitions(app PRIVATE KAVROLA_SURUM="${PROJECT_VERSION}"
                           KAVROLA_DERLEME_NO="${KAVROLA_DERLEME_NO}")

# The Linux program: starts the application through the engine, which loads
# the application library from beside the program.
kavrola_kaynaklar(_linux linux)
add_executable(kavrola ${_linux})
target_link_libraries(kavrola PRIVATE arayuz_motoru)
target_compile_definitions(kavrola PRIVATE KAVROLA_UYGULAMA_KUTUPHANESI="$<TARGET_FILE_NAME:app>")
add_dependencies(kavrola app)
