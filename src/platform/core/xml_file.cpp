/*
 * Turns text or a file into a pugixml tree, or into an empty tree and a reason. ReadXmlFile
 * fetches the bytes under the size limit and hands them to ParseXmlText, which checks the size
 * again, parses, and then walks the finished tree with LimitWalker. The walker stops at the first
 * node that breaks a rule, and its message and offset become the result's.
 */
#include "platform/core/xml_file.hpp"

namespace platform {
namespace {

// pugixml walks without recursion, so this stays safe however deep the tree is.
class LimitWalker : public pugi::xml_tree_walker {
public:
    explicit LimitWalker(int maxDepth) : maxDepth_(maxDepth) {}

    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_doctype) {
            error = "a document type declaration (DOCTYPE) is not accepted";
            offset = node.offset_debug();
            return false;
        }
        // depth() counts from 0 for the document's own children.
        if (node.type() == pugi::node_element && depth() + 1 > maxDepth_) {
            // With a limit of 64, an element at depth() 63 still passes as level 64, and one at
            // depth() 64 is refused.
            error = "elements nested deeper than the limit of " + std::to_string(maxDepth_);
            offset = node.offset_debug();
            return false;
        }
        return true;
    }

    std::string error;
    std::ptrdiff_t offset = -1;

private:
    int maxDepth_;
};

}  // namespace

XmlResult ParseXmlText(std::string_view text, pugi::xml_document& doc, const XmlLimits& limits) {
    XmlResult r;
    // Emptied before the size check, so that an early return leaves no earlier tree behind.
    doc.reset();
    if (text.size() > limits.maxBytes) {
        r.error = "larger than the limit of " + std::to_string(limits.maxBytes) + " bytes (" +
                  std::to_string(text.size()) + " bytes)";
        return r;
    }
    // The declaration is parsed so it can be refused, never skipped unseen.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), limits.parseFlags | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) {
        r.error = parsed.description();
        r.offset = parsed.offset;
        doc.reset();
        return r;
    }
    LimitWalker walker(limits.maxDepth);
    if (!doc.traverse(walker)) {
        r.error = walker.error;
        r.offset = walker.offset;
        // The whole tree was built before the walk refused it, so it has to be dropped here.
        doc.reset();
        return r;
    }
    r.ok = true;
    return r;
}

XmlResult ReadXmlFile(const std::filesystem::path& file, pugi::xml_document& doc, const XmlLimits& limits,
                      std::string* text) {
    doc.reset();
    Files::ReadResult read;
    auto bytes = Files::ReadText(file, limits.maxBytes, &read);
    if (!bytes) {
        XmlResult r;
        r.error = read.error;
        r.read = read.status;
        return r;
    }
    XmlResult r = ParseXmlText(*bytes, doc, limits);
    // Handed over even when parsing failed, so the caller can turn the offset into a line. Moving
    // is possible because load_buffer parsed its own copy.
    if (text) *text = std::move(*bytes);
    return r;
}

}  // namespace platform
