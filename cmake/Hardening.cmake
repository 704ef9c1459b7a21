# Hardening of every program and library built here, as Debian hardens its own packages: the
# relocation table read-only and bound at start-up; outside the sanitizer builds also stack
# protection and, where the optimiser runs, the C library's checked buffer functions. The checked
# functions stand between AddressSanitizer and the calls it watches, so the sanitizer builds (the
# fuzzing harnesses among them) go without them.
add_link_options(LINKER:-z,relro,-z,now)
if(NOT TX_SANITIZE)
  # -U first: a compiler that defines it already would warn about a second definition.
  add_compile_options(
      -fstack-protector-strong
      "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
