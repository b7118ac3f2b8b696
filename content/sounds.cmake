# Sounds are synthesized: refugio-synth renders every recipe in sounds.json into
# ${REFUGIO_GENERATED_DIR}/sounds/<name>.wav. The tool rewrites only files whose bytes change,
# through a temporary file and a rename, and removes the clips no recipe names any more.
add_executable(refugio-synth ${PROJECT_SOURCE_DIR}/tools/synth/main.cpp
                             ${PROJECT_SOURCE_DIR}/engine/audio/synth.cpp
                             ${PROJECT_SOURCE_DIR}/engine/content/json_files.cpp
                             ${PROJECT_SOURCE_DIR}/engine/core/file_write.cpp
                             ${PROJECT_SOURCE_DIR}/engine/core/json_text.cpp)
target_include_directories(refugio-synth PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(refugio-synth PRIVATE nlohmann_json::nlohmann_json)

set(REFUGIO_SOUNDS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${REFUGIO_SOUNDS_STAMP}
  COMMAND refugio-synth ${CMAKE_CURRENT_SOURCE_DIR}/sounds.json ${REFUGIO_GENERATED_DIR}/sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${REFUGIO_SOUNDS_STAMP}
  DEPENDS refugio-synth ${CMAKE_CURRENT_SOURCE_DIR}/sounds.json
  COMMENT "Synthesizing the sounds of sounds.json"
  VERBATIM)
add_custom_target(refugio_sounds DEPENDS ${REFUGIO_SOUNDS_STAMP})
