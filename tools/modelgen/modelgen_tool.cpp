/*
 * Command line front end that writes the catalogue of models, lists model files or draws a preview
 * sheet. RunModelgen picks the mode from the first argument, and results go to `out` and problems
 * to `err`. The exit code is 0 on success, 1 when output could not be produced, and 2 for wrong
 * usage or an input that could not be read.
 */
#include "tools/modelgen/modelgen_tool.h"

#include "engine/prefs/atomic_write.h"
#include "tools/modelgen/gltf_io.h"
#include "tools/modelgen/model_listing.h"
#include "tools/modelgen/models.h"
#include "tools/modelgen/preview.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace modelgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: immune-modelgen OUTDIR
       immune-modelgen --list FILE.glb...
       immune-modelgen --preview OUT.png

OUTDIR          write every model of the game there as binary glTF (runner.glb, prop_*.glb, ...)
--list          print, one JSON line per file, the nodes, primitives, materials and bounds
--preview       draw every model, tinted and posed as in the race, on one PNG sheet
)";

int Usage(std::ostream& err, const std::string& problem) {
    err << "immune-modelgen: " << problem << "\n" << kUsage;
    return 2;
}

// Builds and writes the catalogue in order and stops at the first failure, leaving the files
// already written in place.
int WriteAll(const fs::path& folder, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // A path that exists as something other than a folder is treated as a usage mistake, hence 2
    // and not 1.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        err << "immune-modelgen: " << folder.string() << ": exists and is not a folder\n";
        return 2;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        err << "immune-modelgen: " << folder.string()
            << ": cannot create the folder: " << ec.message() << "\n";
        return 1;
    }
    for (const ModelEntry& entry : Catalogue()) {
        Model model = entry.build();
        // An empty string means success; otherwise it holds the message to print.
        std::string problem = engine::AtomicWrite(folder / entry.file, ToGlb(model));
        if (!problem.empty()) {
            err << "immune-modelgen: " << problem << "\n";
            return 1;
        }
        std::size_t triangles = 0;
        for (const Node& node : model.nodes)
            for (const MeshPart& part : node.parts) triangles += part.mesh.TriangleCount();
        out << "wrote " << (folder / entry.file).string() << " (" << model.nodes.size()
            << " nodes, " << triangles << " triangles)\n";
    }
    return 0;
}

// A bad file is reported and the loop goes on, so the other files are still listed. One failure is
// enough to make the exit code 2.
int List(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    int result = 0;
    for (const std::string& file : files) {
        try {
            std::ifstream in(file, std::ios::binary);
            // Some platforms open a folder as a stream without complaint, so folders are ruled out
            // separately.
            if (!in || fs::is_directory(file)) throw ModelError(file + ": cannot read the file");
            std::ostringstream bytes;
            bytes << in.rdbuf();
            nlohmann::json description = DescribeModel(FromGlb(bytes.str(), file));
            description["file"] = file;
            out << description.dump() << "\n";
        } catch (const ModelError& e) {
            err << "immune-modelgen: " << e.what() << "\n";
            result = 2;
        } catch (const std::exception& e) {
            // Other exceptions, such as those from the filesystem or JSON library, do not reliably
            // name the file, so it is added here. The ModelError handler has to stand first,
            // because that type also derives from std::exception.
            err << "immune-modelgen: " << file << ": " << e.what() << "\n";
            result = 2;
        }
    }
    return result;
}

}  // namespace

// Options are recognised only as the first argument; anything there without a leading dash is the
// output folder.
int RunModelgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "name the folder to write the models to");
    const std::string& first = args[0];
    if (first == "--help" || first == "-h") {
        out << kUsage;
        return 0;
    }
    if (first == "--list") {
        if (args.size() < 2) return Usage(err, "--list needs at least one .glb file");
        return List({args.begin() + 1, args.end()}, out, err);
    }
    if (first == "--preview") {
        if (args.size() != 2) return Usage(err, "--preview needs exactly one output file");
        try {
            WritePreview(args[1]);
        } catch (const std::exception& e) {
            err << "immune-modelgen: " << e.what() << "\n";
            return 1;
        }
        out << "wrote " << args[1] << "\n";
        return 0;
    }
    // Tested after the known options, so a mistyped one is refused instead of creating a folder of
    // that name. A folder that does start with a dash can be given as ./-name.
    if (first.rfind("-", 0) == 0) return Usage(err, "unknown option '" + first + "'");
    if (args.size() > 1) return Usage(err, "one output folder only, got '" + args[1] + "' as well");
    return WriteAll(first, out, err);
}

}  // namespace modelgen
