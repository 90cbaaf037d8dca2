# The libraries depend one way. Checked when the project is configured, over the link
# dependencies of every target of src/, platform/ and sim/:
#   - no cycle among them;
#   - platform/ links nothing of src/ or sim/ (the platform is what the programs stand on);
#   - sim/ (velox-sim, the stand-in recorder) links nothing of src/: it shares the protocol
#     with the user interface through platform/, not the user interface's own code.
# A breach stops the configuration where warnings are errors (developers' and the test
# command's builds) and is a warning elsewhere.

# Every target made in a processed folder under prefix (a folder of the source tree), into
# out_var; the walk starts at dir.
function(velox_targets_below dir prefix out_var)
  set(targets "")
  cmake_path(IS_PREFIX prefix "${dir}" NORMALIZE under)
  if(under)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    velox_targets_below(${sub} ${prefix} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
endfunction()

# The project targets that target links directly (its own and its interface's link items).
function(velox_link_deps target out_var)
  set(deps "")
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${prop})
    if(NOT items)
      continue()
    endif()
    foreach(item IN LISTS items)
      # A private dependency of a static library appears in its interface as $<LINK_ONLY:x>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item IN_LIST VELOX_LAYER_TARGETS AND NOT item STREQUAL target)
        list(APPEND deps ${item})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  set(${out_var} ${deps} PARENT_SCOPE)
endfunction()

function(velox_layer_breach message)
  if(VELOX_STRICT_WARNINGS)
    message(FATAL_ERROR "Library layers: ${message}")
  else()
    message(WARNING "Library layers: ${message}")
  endif()
endfunction()

# Depth-first walk from target; path is the chain that led here. Reports the first cycle seen.
function(velox_layer_walk target path)
  get_property(done GLOBAL PROPERTY velox_layer_done)
  if(target IN_LIST done)
    return()
  endif()
  set(chain ${path})
  list(APPEND chain ${target})
  if(target IN_LIST path)
    string(REPLACE ";" " -> " text "${chain}")
    velox_layer_breach("cycle ${text}")
    return()
  endif()
  velox_link_deps(${target} deps)
  foreach(dep IN LISTS deps)
    velox_layer_walk(${dep} "${chain}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY velox_layer_done ${target})
endfunction()

function(velox_check_layers)
  velox_targets_below(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src src_targets)
  velox_targets_below(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform platform_targets)
  velox_targets_below(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/sim sim_targets)
  set(VELOX_LAYER_TARGETS ${src_targets} ${platform_targets} ${sim_targets})
  set_property(GLOBAL PROPERTY velox_layer_done "")
  foreach(target IN LISTS VELOX_LAYER_TARGETS)
    velox_layer_walk(${target} "")
  endforeach()
  foreach(target IN LISTS platform_targets sim_targets)
    velox_link_deps(${target} deps)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST src_targets OR (target IN_LIST platform_targets AND dep IN_LIST sim_targets))
        velox_layer_breach("${target} links ${dep}, which lies above it")
      endif()
    endforeach()
  endforeach()
endfunction()
