# orvane_resources(<target> <resource files...>): compiles the resource files with the resource
# compiler into one generated source that is built into <target>; its resources are registered
# with the program's module when the program starts. The build reruns the compiler whenever a
# resource file, a header it includes or a file it embeds changes.
function(orvane_resources target)
    set(inputs)
    foreach(file IN LISTS ARGN)
        get_filename_component(absolute ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND inputs ${absolute})
    endforeach()
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND orvane_rescomp -o ${output} --depfile ${output}.d ${inputs}
        DEPENDS orvane_rescomp ${inputs}
        DEPFILE ${output}.d
        COMMENT "Compiling the resources of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
