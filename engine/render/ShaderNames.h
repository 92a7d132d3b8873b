#pragma once

// The names every program shares: the built-in sprite vertex shader passes these varyings, and
// the engine sets these uniforms. Fragment shaders of the game are written against them.
namespace engine::shader {

inline constexpr const char* kAttributePosition = "a_position";
inline constexpr const char* kAttributeColor = "a_color";
inline constexpr const char* kAttributeTexCoord = "a_texCoord";

inline constexpr const char* kUniformMVPMatrix = "u_MVPMatrix";
inline constexpr const char* kUniformSampler = "u_texture";
inline constexpr const char* kUniformColor = "u_color";

inline constexpr const char* kVaryingColor = "v_fragmentColor";
inline constexpr const char* kVaryingTexCoord = "v_texCoord";

// Keys of the built-in programs in the program cache.
inline constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kPositionColor = "ShaderPositionColor";
inline constexpr const char* kPositionUColor = "ShaderPosition_uColor";

// Sources of the built-in programs (the uniform-colour program shares the position-colour
// fragment shader). The sprite vertex shader serves custom fragment shaders.
extern const char* const kPositionTextureColorVert;
extern const char* const kPositionTextureColorFrag;
extern const char* const kPositionColorVert;
extern const char* const kPositionColorFrag;
extern const char* const kPositionUColorVert;

} // namespace engine::shader
