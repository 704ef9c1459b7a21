# The window tool on Qt Widgets, one library per layer, each linking only the layers below it
# (scripts/check-layers.sh names the layers and fails on an include that points up).
function(tx_qt_layer target folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources EXCLUDE REGEX "/app/qt/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_libraries(${target} PUBLIC ${ARGN})
  tx_warnings(${target})
  tx_layer_links(${target})
endfunction()

# What every window uses: the Qt platform and prompter, the text sinks, the status strip, the
# tool services and window registry, the progress dialog, the dialog bases, the file choice, the
# log saver and the application's icon.
tx_qt_layer(txui ui/qt txcore txtemplatebuilder Qt6::Widgets Qt6::Svg)
# The icon is drawn from the same SVG file that is installed as the desktop icon.
qt_add_resources(txui appicon PREFIX /icons BASE ${PROJECT_SOURCE_DIR}/dist/icons
                 FILES ${PROJECT_SOURCE_DIR}/dist/icons/tx-control-tool.svg)
# The windows: the small dialogs and companion windows, the LUT editors, the file choice flows
# (they fill the LUT editors) and the pages' widgets.
tx_qt_layer(txdialogs dialogs txui txserialdevices txversion)
tx_qt_layer(txlutqt lut/qt txui)
tx_qt_layer(txfilesqt files/qt txui txlutqt)
tx_qt_layer(txpagesqt pages/qt txpages txtemplatebuilder Qt6::Widgets)
# Start-up and the main dialog, which assembles the layers below.
tx_qt_layer(txapp app/qt txdialogs txfilesqt txlutqt txpagesqt txsettings txversion)

add_executable(tx-control-tool app/qt/main.cpp)
target_link_libraries(tx-control-tool PRIVATE txapp)
tx_warnings(tx-control-tool)
install(TARGETS tx-control-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
