# The game's pictures: every SVG drawing under pictures/ becomes a PNG of the size the drawing
# declares, in generated/pictures/ (pictures.json names them there).
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found: the game's pictures are drawn with it at build "
                      "time. Install the Debian package librsvg2-bin (scripts/deps does).")
endif()

file(GLOB REFUGIO_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*.svg)
set(REFUGIO_PICTURES_OUT ${REFUGIO_GENERATED_DIR}/pictures)
file(MAKE_DIRECTORY ${REFUGIO_PICTURES_OUT})

set(REFUGIO_PICTURE_FILES)
foreach(source ${REFUGIO_PICTURE_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  set(png ${REFUGIO_PICTURES_OUT}/${stem}.png)
  # The generated folder is in the source tree and two build trees may draw into it at once:
  # each writes its own temporary file and renames it, so no one ever reads half a picture.
  string(MD5 tree_id ${CMAKE_BINARY_DIR})
  set(partial ${png}.${tree_id}.part)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --format=png --output=${partial} ${source}
    COMMAND ${CMAKE_COMMAND} -E rename ${partial} ${png}
    DEPENDS ${source}
    COMMENT "Drawing picture ${stem}.png"
    VERBATIM)
  list(APPEND REFUGIO_PICTURE_FILES ${png})
endforeach()

add_custom_target(refugio_pictures DEPENDS ${REFUGIO_PICTURE_FILES})
