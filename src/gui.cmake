# The window tool on Qt Widgets: the main dialog and camera operations (app/qt), the page
# binding and page rules (pages), the small dialogs and companion windows (dialogs).
file(GLOB TXGUI_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/app/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/app/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/pages/qt/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/pages/qt/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/dialogs/*.h)
list(FILTER TXGUI_SOURCES EXCLUDE REGEX "/app/qt/main\\.cpp$")

add_library(txgui STATIC ${TXGUI_SOURCES})
set_target_properties(txgui PROPERTIES AUTOMOC ON)
target_include_directories(txgui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(txgui PUBLIC txcore txpages txsettings txtemplatebuilder Qt6::Widgets
                                   Qt6::SerialPort)
tx_warnings(txgui)

add_executable(tx-control-tool app/qt/main.cpp)
target_link_libraries(tx-control-tool PRIVATE txgui)
tx_warnings(tx-control-tool)
