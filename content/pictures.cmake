# The game's pictures: every SVG drawing under pictures/ becomes a PNG of the size the drawing
# declares, in generated/pictures/ of the build's content (pictures.json names them there).
file(GLOB REFUGIO_PICTURE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pictures/*.svg)
set(REFUGIO_PICTURES_OUT ${REFUGIO_GENERATED_DIR}/pictures)
file(MAKE_DIRECTORY ${REFUGIO_PICTURES_OUT})

set(REFUGIO_PICTURE_FILES)
foreach(source ${REFUGIO_PICTURE_SOURCES})
  get_filename_component(stem ${source} NAME_WE)
  set(png ${REFUGIO_PICTURES_OUT}/${stem}.png)
  # Drawn beside and renamed into place, so an interrupted build leaves no half picture.
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png}.part ${source}
    COMMAND ${CMAKE_COMMAND} -E rename ${png}.part ${png}
    DEPENDS ${source}
    COMMENT "Drawing picture ${stem}.png"
    VERBATIM)
  list(APPEND REFUGIO_PICTURE_FILES ${png})
endforeach()

add_custom_target(refugio_pictures DEPENDS ${REFUGIO_PICTURE_FILES})
