# Links with gold where the tool chain has it (binutils does on Debian): it links the program and
# the test executables two to three times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold LOXERA_LINKER_GOLD)
if(LOXERA_LINKER_GOLD)
    target_link_options(loxera_options INTERFACE -fuse-ld=gold)
endif()
