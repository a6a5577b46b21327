# The program's folders as the build's libraries, from the table in README.md's "Layout": for each
# folder a library guide_FOLDER, linked to the folders and libraries of its row, whose code is
# compiled with only those folders' headers in reach (and theirs in turn), so that an include
# outside them fails to build. The desktop build and the browser's read the same table.
#
# A project defines guide_library_NAME for each name of the last column that the folders it
# builds use, then calls guide_add_layers(FOLDER...).

get_filename_component(GUIDE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(GUIDE_LAYER_TABLE "${GUIDE_ROOT}/README.md")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GUIDE_LAYER_TABLE}")

# GUIDE_LAYERS: the table's folders, in its order; GUIDE_USES_<folder>: the folders of its row
# that it includes or links; GUIDE_LIBRARIES_<folder>: what it needs beyond the standard library;
# GUIDE_LINKED_WHOLE: the folders that a row links without including them.
file(STRINGS "${GUIDE_LAYER_TABLE}" guide_rows REGEX "^\\| *`[a-z_]+/` *\\|")
set(GUIDE_LAYERS)
set(GUIDE_LINKED_WHOLE)
foreach(row IN LISTS guide_rows)
  string(REGEX MATCHALL "[^|]+" cells "${row}")
  list(LENGTH cells count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "${GUIDE_LAYER_TABLE}: a row of the layers' table has ${count} cells, not 4: ${row}")
  endif()
  list(GET cells 0 folder)
  list(GET cells 1 includes)
  list(GET cells 2 links)
  list(GET cells 3 libraries)
  string(REGEX REPLACE "[ `/]" "" folder "${folder}")
  string(REGEX MATCHALL "`[a-z_]+/`" uses "${includes} ${links}")
  list(TRANSFORM uses REPLACE "[`/]" "")
  string(REGEX MATCHALL "`[a-z_]+/`" links "${links}")
  list(TRANSFORM links REPLACE "[`/]" "")
  list(APPEND GUIDE_LINKED_WHOLE ${links})
  string(REGEX MATCHALL "[A-Za-z0-9_]+" libraries "${libraries}")
  list(APPEND GUIDE_LAYERS ${folder})
  set(GUIDE_USES_${folder} ${uses})
  set(GUIDE_LIBRARIES_${folder} ${libraries})
endforeach()

# The folders that `folder` uses, and those they use, to the end.
function(guide_layer_closure folder out)
  set(closure)
  set(pending ${GUIDE_USES_${folder}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST closure)
      list(APPEND closure ${next})
      list(APPEND pending ${GUIDE_USES_${next}})
    endif()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Builds the libraries of the given folders; each folder that one of them uses must be among them.
# A folder's main.cpp is its program's, which the project adds with guide_add_program().
function(guide_add_layers)
  foreach(folder IN LISTS ARGN)
    if(NOT folder IN_LIST GUIDE_LAYERS)
      message(FATAL_ERROR "${folder}/ has no row in the layers' table of ${GUIDE_LAYER_TABLE}")
    endif()
    foreach(used IN LISTS GUIDE_USES_${folder})
      if(NOT used IN_LIST ARGN)
        message(FATAL_ERROR "${folder}/ uses ${used}/, which this build does not build")
      endif()
    endforeach()
    # What the folder's code can include: links to itself and to the folders it reaches.
    set(reach "${CMAKE_BINARY_DIR}/layers/${folder}")
    file(REMOVE_RECURSE "${reach}")
    file(MAKE_DIRECTORY "${reach}")
    guide_layer_closure(${folder} closure)
    foreach(reached IN ITEMS ${folder} ${closure})
      file(CREATE_LINK "${GUIDE_ROOT}/${reached}" "${reach}/${reached}" SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY GUIDE_REACH_${folder} "${reach}")

    # guide_FOLDER is what others link: the folder's code, then its row. A folder linked
    # without being included is linked whole: its controller classes register themselves from
    # translation units that nothing references.
    add_library(guide_${folder} INTERFACE)
    file(GLOB sources CONFIGURE_DEPENDS "${GUIDE_ROOT}/${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
      add_library(guide_${folder}_code STATIC ${sources})
      target_include_directories(guide_${folder}_code PRIVATE "${reach}")
      if(folder IN_LIST GUIDE_LINKED_WHOLE)
        target_link_libraries(guide_${folder} INTERFACE
          "$<LINK_LIBRARY:WHOLE_ARCHIVE,guide_${folder}_code>")
      else()
        target_link_libraries(guide_${folder} INTERFACE guide_${folder}_code)
      endif()
    endif()
    foreach(used IN LISTS GUIDE_USES_${folder})
      target_link_libraries(guide_${folder} INTERFACE guide_${used})
    endforeach()
    foreach(library IN LISTS GUIDE_LIBRARIES_${folder})
      if(NOT TARGET guide_library_${library})
        message(FATAL_ERROR "${folder}/ uses ${library}, for which this build has no guide_library_${library}")
      endif()
      target_link_libraries(guide_${folder} INTERFACE guide_library_${library})
    endforeach()
    if(sources)
      # Its row's libraries' headers, and those that the headers of the folders it uses need.
      foreach(used IN LISTS GUIDE_USES_${folder})
        target_link_libraries(guide_${folder}_code PRIVATE guide_${used})
      endforeach()
      foreach(library IN LISTS GUIDE_LIBRARIES_${folder})
        target_link_libraries(guide_${folder}_code PRIVATE guide_library_${library})
      endforeach()
    endif()
  endforeach()
endfunction()

# The program NAME of the folder's main.cpp, compiled as the folder's code is.
function(guide_add_program name folder)
  get_property(reach GLOBAL PROPERTY GUIDE_REACH_${folder})
  add_executable(${name} "${GUIDE_ROOT}/${folder}/main.cpp")
  target_include_directories(${name} PRIVATE "${reach}")
  target_link_libraries(${name} PRIVATE guide_${folder})
endfunction()
