#include "app/fmt.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content/json_files.h"
#include "engine/content/json_layout.h"

namespace refugio {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> contentFiles(const fs::path& content) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A build's content folder links to the sources' folders and files: follow the links.
    for (auto it = fs::recursive_directory_iterator(
             content, fs::directory_options::follow_directory_symlink, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory() && it->path().filename() == "generated") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool readAll(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// Replaces the file in one step: a crash midway leaves the old file or the new one, never
// half of each.
bool replaceFile(const fs::path& file, const std::string& text, std::string& why) {
    fs::path tmp = file;
    tmp += ".fmt-tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        o << text;
        o.flush();
        if (!o) {
            why = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) {
        why = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

int formatContent(const fs::path& content, const std::vector<fs::path>& files, bool check,
                  std::ostream& out, std::ostream& err) {
    std::vector<fs::path> list = files.empty() ? contentFiles(content) : files;
    if (list.empty()) {
        err << "refugio fmt: no JSON files in " << content.string() << "\n";
        return 2;
    }
    int status = 0;
    for (const fs::path& file : list) {
        const std::string shown = file.lexically_normal().generic_string();
        // The content's own reader first: the same limits and the same error line as a load.
        engine::content::Parsed parsed = engine::content::readJsonFile(file, shown);
        std::string text;
        if (!parsed.doc || !readAll(file, text)) {
            err << (parsed.error.empty() ? "cannot read " + shown : parsed.error) << "\n";
            status = 2;
            continue;
        }
        // Kept in the written order of its keys.
        const std::string canonical =
            engine::content::canonicalLayout(nlohmann::ordered_json::parse(text));
        if (canonical == text) continue;
        if (check) {
            out << shown << ": not in the canonical layout (refugio fmt rewrites it)\n";
            status = std::max(status, 1);
            continue;
        }
        // The real file, not a link to it: replacing a link would cut it off its source.
        std::error_code ec;
        const fs::path real = fs::weakly_canonical(file, ec);
        std::string why;
        if (!replaceFile(ec ? file : real, canonical, why)) {
            err << "refugio fmt: " << why << "\n";
            status = 2;
            continue;
        }
        out << "formatted " << shown << "\n";
    }
    return status;
}

}  // namespace refugio
