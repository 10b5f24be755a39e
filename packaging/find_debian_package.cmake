# A library that is not there stops the configuration naming the Debian packages that bring it.
# `make run` and `make test` install them before they configure (packaging/ensure-debian-packages).
function(vermol_require_found found what debian_packages)
  if(NOT ${found})
    message(FATAL_ERROR "${what} not found. Install it with:\n  apt-get install ${debian_packages}\n"
                        "(`make run` and `make test` install the missing packages themselves.)")
  endif()
endfunction()

macro(vermol_find_package name debian_packages)
  find_package(${name} ${ARGN} QUIET)
  vermol_require_found(${name}_FOUND ${name} "${debian_packages}")
endmacro()
