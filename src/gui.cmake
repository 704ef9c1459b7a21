# The window tool on Qt Widgets: the main dialog and camera operations (app/qt), the page
# binding and page rules (pages), the small dialogs and companion windows (dialogs), the file
# choice flows (files/qt) and the LUT editors (lut/qt).
file(GLOB TXGUI_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/app/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/app/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/ui/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/ui/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/pages/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/pages/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/files/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/files/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/lut/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/lut/qt/*.h)
list(FILTER TXGUI_SOURCES EXCLUDE REGEX "/app/qt/main\\.cpp$")

add_library(txgui STATIC ${TXGUI_SOURCES})
set_target_properties(txgui PROPERTIES AUTOMOC ON)
target_include_directories(txgui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(txgui PUBLIC txcore txpages txsettings txtemplatebuilder txversion
                                   Qt6::Widgets Qt6::Svg Qt6::SerialPort)
tx_warnings(txgui)
# The window icon is drawn from the same SVG file that is installed as the desktop icon.
qt_add_resources(txgui appicon PREFIX /icons BASE ${PROJECT_SOURCE_DIR}/dist/icons
                 FILES ${PROJECT_SOURCE_DIR}/dist/icons/tx-control-tool.svg)

add_executable(tx-control-tool app/qt/main.cpp)
target_link_libraries(tx-control-tool PRIVATE txgui)
tx_warnings(tx-control-tool)
install(TARGETS tx-control-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
