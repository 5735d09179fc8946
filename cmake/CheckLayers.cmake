# Fails when a file of the logic library includes a layer above its own, or
# includes Qt. Run with: cmake -DSOURCE_DIR=<src folder> -P CheckLayers.cmake
#
# Layers from the bottom; a folder may include its own layer and those below.
set(layer_text 1)
set(layer_units 1)
set(layer_airfoil 2)
set(layer_project 2)
set(layer_rib 3)
set(layer_print 3)
# The cut parts: above the rib's geometry, below the files that write them.
set(layer_parts 3.5)
# The rules of the rib's values: above the geometry they check, below the files.
set(layer_rules 3.7)
set(layer_formats 4)
set(layer_settings 5)
set(layer_platform 6)
set(layer_commands 7)
set(layer_dialogs 7)
set(layer_tools 7)
# Generated headers (build/generated/morvaine/), on the include path from the
# settings layer up.
set(layer_morvaine 5)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(faults "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" folder "${f}")
  if(NOT DEFINED layer_${folder})
    string(APPEND faults "  ${f}: folder '${folder}' has no layer\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*<Q")
      string(APPEND faults "  ${f}: includes Qt (${line})\n")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
      set(target ${CMAKE_MATCH_1})
      if(NOT DEFINED layer_${target})
        string(APPEND faults "  ${f}: includes unknown folder '${target}'\n")
      elseif(layer_${target} GREATER layer_${folder})
        string(APPEND faults "  ${f} (${folder}) includes the higher layer ${target}: ${line}\n")
      endif()
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Layer rule broken:\n${faults}")
endif()
