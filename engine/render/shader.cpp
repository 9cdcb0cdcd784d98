/*
 * Looks up shaders and their properties by exact name in a library built on first use.
 */
#include "engine/render/shader.h"

#include "engine/render/shader_sources.h"

#include <algorithm>

namespace engine {

const ShaderProperty* Shader::FindProperty(std::string_view propertyName) const {
    for (const auto& p : properties)
        if (p.name == propertyName) return &p;
    return nullptr;
}

const std::vector<Shader>& Shader::All() {
    // Built once and constant from then on, so the pointers Find returns stay valid until the
    // program ends.
    static const std::vector<Shader> shaders = BuildShaderLibrary();
    return shaders;
}

const Shader* Shader::Find(std::string_view name) {
    const auto& all = All();
    auto it = std::find_if(all.begin(), all.end(), [&](const Shader& s) { return s.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace engine
