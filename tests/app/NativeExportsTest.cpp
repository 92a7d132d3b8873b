/*
 * Compares the native methods declared in the Java jar with the functions that the built library
 * really exports. The library is read as a plain ELF64 file rather than loaded: the section
 * headers lead to the dynamic symbols, and these to their names. Unreadable input yields an empty
 * set instead of an error, so the tests first look for a name that must be there.
 */
#include "engine/jni/JavaBindings.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaDoubles.h"

#include <elf.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// `size` bytes of `file` from `offset`; empty when the file is shorter.
std::string readAt(std::ifstream& file, uint64_t offset, uint64_t size)
{
    std::string bytes(size, '\0');
    // A read past the end leaves the stream in a failed state, in which the next seek would fail
    // too.
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::string();
    return bytes;
}

// Copies the bytes out, because a position inside a string need not be aligned for T. The caller
// has to make sure that offset plus the size of T lies within the string.
template <typename T>
T readStruct(const std::string& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The functions an ELF shared library exports: defined, global or weak, default visibility.
std::set<std::string> exportedFunctions(const std::string& path)
{
    std::set<std::string> names;
    std::ifstream file(path, std::ios::binary);
    const std::string head = readAt(file, 0, sizeof(Elf64_Ehdr));
    if (head.empty())
        return names;
    const auto header = readStruct<Elf64_Ehdr>(head, 0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    const std::string table = readAt(file, header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr));
    if (table.empty())
        return names;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const auto symbolsSection = readStruct<Elf64_Shdr>(table, i * sizeof(Elf64_Shdr));
        // sh_link is the index of the section holding the symbol names. It is checked against the
        // section count before it is used to read from the table.
        if (symbolsSection.sh_type != SHT_DYNSYM || symbolsSection.sh_link >= header.e_shnum)
            continue;
        const auto stringsSection = readStruct<Elf64_Shdr>(table, symbolsSection.sh_link * sizeof(Elf64_Shdr));
        const std::string symbols = readAt(file, symbolsSection.sh_offset, symbolsSection.sh_size);
        const std::string strings = readAt(file, stringsSection.sh_offset, stringsSection.sh_size);
        // An incomplete entry at the end is ignored: with 24 bytes per symbol, 50 bytes give two
        // entries.
        for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.size(); offset += sizeof(Elf64_Sym)) {
            const auto symbol = readStruct<Elf64_Sym>(symbols, offset);
            const unsigned bind = ELF64_ST_BIND(symbol.st_info);
            // An undefined section index marks an import, which the library needs but does not
            // provide. The name offset is checked last, before it is used below.
            if (symbol.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
                (bind != STB_GLOBAL && bind != STB_WEAK) || ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT ||
                symbol.st_name >= strings.size())
                continue;
            names.insert(std::string(strings.c_str() + symbol.st_name));
        }
    }
    return names;
}

} // namespace

// A device's VM finds each native of the Java side in libquillora.so by its JNI name; one that
// is missing fails there with an UnsatisfiedLinkError the first time the Java side calls it.
TEST(NativeExports, EveryNativeTheDesktopJavaSideDeclaresIsExportedByTheLibrary)
{
    const std::set<std::string> exported = exportedFunctions(QUILLORA_NATIVE_LIBRARY);
    // An empty set would make the loop report each native as missing, so an unreadable library
    // stops the test here with its real cause.
    ASSERT_TRUE(exported.count("JNI_OnLoad")) << "cannot read the exports of " << QUILLORA_NATIVE_LIBRARY;
    const auto natives = JavaDoubles::desktopNativeMethods(engine::JniHelper::getEnv());
    ASSERT_FALSE(natives.empty()) << "cannot read the natives of " << QUILLORA_JAVA_JAR;
    for (const auto& [classPath, method] : natives) {
        // The binding is given pointers into the two strings, which stay alive for the whole loop
        // pass.
        const engine::JavaBinding binding{engine::JavaBinding::Kind::Native, classPath.c_str(), method.c_str(), ""};
        const std::string symbol = engine::JavaBindings::jniSymbolName(binding);
        EXPECT_TRUE(exported.count(symbol)) << symbol << " is declared by " << classPath << " but not exported";
    }
}

// Tests the reader itself: a reader that also listed imports could hide a native that is missing
// from the library.
TEST(NativeExports, TheExportReaderSeesOnlyDefinedFunctions)
{
    const std::set<std::string> exported = exportedFunctions(QUILLORA_NATIVE_LIBRARY);
    EXPECT_TRUE(exported.count("Java_net_tessivane_quillora_Quillora_nativeOnBackKeyPressed"));
    EXPECT_FALSE(exported.count("malloc")) << "an import is not an export";
    EXPECT_TRUE(exportedFunctions("/nonexistent/libnothing.so").empty());
}
