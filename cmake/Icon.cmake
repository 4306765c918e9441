# SPDX-License-Identifier: GPL-3.0-or-later
# The program's icon is its own default picture, rendered by the engine at build time into
# every size a desktop asks for; the window shows the same files, built into the program.
add_executable(zarvel_icon tools/icon/RenderIcon.cpp tools/icon/LeafRender.cpp)
target_include_directories(zarvel_icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zarvel_icon PRIVATE zarvel_develop Qt6::Gui)

set(ZARVEL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ZARVEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ZARVEL_ICON_PNGS)
foreach(size IN LISTS ZARVEL_ICON_SIZES)
  list(APPEND ZARVEL_ICON_PNGS ${ZARVEL_ICON_DIR}/zarvel-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${ZARVEL_ICON_PNGS} ${ZARVEL_ICON_DIR}/zarvel.svg
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZARVEL_ICON_DIR}
  # A sanitized build runs the tool sanitized; what Qt keeps until exit is no leak of ours.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zarvel_icon>
          ${ZARVEL_ICON_DIR} ${ZARVEL_ICON_SIZES}
  DEPENDS zarvel_icon
  COMMENT "Rendering the program's icon"
  VERBATIM)
qt_add_resources(zarvel zarvel_icons
  PREFIX /icons
  BASE ${ZARVEL_ICON_DIR}
  FILES ${ZARVEL_ICON_PNGS})
