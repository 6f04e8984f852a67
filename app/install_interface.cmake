# Copies the interface project beside the program and writes the asset manifest: a JSON list of
# every packaged asset key, in sorted order.
# Inputs: SOURCE_ROOT (the repository), OUTPUT_DIR (the program's folder).
set(keys "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/assets/sealed/editor_ui/*)
list(SORT files)
file(REMOVE_RECURSE ${OUTPUT_DIR}/assets/sealed/editor_ui)
foreach(key ${files})
  get_filename_component(folder ${key} DIRECTORY)
  file(COPY ${SOURCE_ROOT}/${key} DESTINATION ${OUTPUT_DIR}/${folder})
  list(APPEND keys "\"${key}\"")
endforeach()
list(JOIN keys ",\n  " body)
file(WRITE ${OUTPUT_DIR}/AssetManifest.json "[\n  ${body}\n]\n")
