#include "app/checker.h"

#include <iostream>

#include "engine/content/content_loader.h"

namespace refugio {

int checkContent(const std::filesystem::path& content, std::ostream& out) {
    engine::ContentLoader loader(content);
    std::vector<std::string> findings = loader.check();
    for (auto& f : findings) out << f << "\n";
    return findings.empty() ? 0 : 1;
}

}  // namespace refugio
