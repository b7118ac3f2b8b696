# Removes the save file SAVE and everything beside it that bears its name: SQLite's journals
# and the snapshots the cuts of a script wrote ("SAVE.cut-NAME.json").
file(GLOB old "${SAVE}" "${SAVE}-*" "${SAVE}.*")
if(old)
  file(REMOVE ${old})
endif()
