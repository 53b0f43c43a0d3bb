# The page (after web.cmake): one self-contained HTML file, the WebAssembly
# and the page's script and styles inside it, that runs the commands over
# the in-memory file system. It is linked under a name of its own, in a
# folder of its own, for the link writes a .js beside it that must not be
# vexar.js; it is then copied to vexar.html. Debian's emcc fails to minify
# HTML, so the page is left as written.
set(vexar_page_shell ${PROJECT_SOURCE_DIR}/src/web/page.html)
set(vexar_page_script ${PROJECT_SOURCE_DIR}/src/web/page.js)
add_executable(vexar_page src/web/web_entry.cpp)
target_link_libraries(vexar_page PRIVATE vexar_cli vexar_warnings)
vexar_web_executable(vexar_page)
set(vexar_page_exports _malloc _free _vexarAnswer _vexarAnswerSize _vexarRunCommandLine
  _vexarChannelFields _vexarChipNames _vexarOpening _vexarPlanRows _vexarEditField
  _vexarPasteRows _vexarAddLine _vexarRemoveLine _vexarSwapLines)
list(JOIN vexar_page_exports "," vexar_page_export_list)
target_link_options(vexar_page PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=FS "-sEXPORTED_FUNCTIONS=${vexar_page_export_list}"
  --shell-file ${vexar_page_shell} --pre-js ${vexar_page_script})
set_target_properties(vexar_page PROPERTIES SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page
  LINK_DEPENDS "${vexar_page_shell};${vexar_page_script}")
add_custom_command(TARGET vexar_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/page/vexar_page.html
          ${CMAKE_BINARY_DIR}/vexar.html)
