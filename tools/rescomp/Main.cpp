// orvane_rescomp -o <output.cpp> [--depfile <file.d>] <resource files...>
// Compiles the resource files into one C++ source; errors go to standard error as
// "file:line: message" and the exit code is 1.

#include "Compiler.h"
#include "Emitter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int Usage() {
    std::cerr << "usage: orvane_rescomp -o <output.cpp> [--depfile <file.d>] <resource files...>\n";
    return 2;
}

// Written beside the target and renamed over it, so that a failed run never leaves half a file.
bool WriteFile(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << content) || !out.flush())
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    std::string output, depfile;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "-o" || arg == "--depfile") && i + 1 < argc)
            (arg == "-o" ? output : depfile) = argv[++i];
        else if (arg.starts_with("-"))
            return Usage();
        else
            inputs.push_back(arg);
    }
    if (output.empty() || inputs.empty())
        return Usage();

    rescomp::Compiler compiler;
    std::vector<rescomp::Resource> resources;
    try {
        for (const std::string& input : inputs)
            compiler.CompileFile(input);
        resources = compiler.Finish();
    } catch (const rescomp::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::ostringstream source;
    rescomp::EmitSource(source, resources);
    if (!WriteFile(output, source.str())) {
        std::cerr << output << ": cannot write the output\n";
        return 1;
    }
    if (!depfile.empty()) {
        std::ostringstream deps;
        rescomp::EmitDependencies(deps, output, compiler.Dependencies());
        if (!WriteFile(depfile, deps.str())) {
            std::cerr << depfile << ": cannot write the dependencies\n";
            return 1;
        }
    }
    return 0;
}
