// Bodies, default hair, portraits, frame sheets, wardrobe items and their icons.
#include "generate.hpp"
#include "wardrobe.hpp"

namespace artgen {

namespace {
// Crops every frame to its content and keeps each frame's own pivot.
void writeFrameSheet(Output& out, const std::string& path, const std::vector<Image>& canvases) {
    std::vector<Image> crops;
    std::vector<Pivot> pivots;
    for (const Image& cv : canvases) {
        Rect r = partCrop(cv);
        crops.push_back(crop(cv, r));
        // The crops differ in size from frame to frame, but each pivot refers to the same canvas
        // origin, so the figure does not jump when frames are swapped.
        pivots.push_back(pivotFor(r, kOriginX, kOriginY));
    }
    std::vector<const Image*> ptrs;
    // Pointers are taken only once crops is full, because push_back can move the images to new
    // storage and leave earlier pointers dangling.
    for (const Image& i : crops) ptrs.push_back(&i);
    out.sheet(path, ptrs, pivots);
}
}  // namespace

void generateCharacters(Output& out) {
    for (const Character& c : characters()) {
        const std::string lik = "Likovi/Character" + std::to_string(c.index + 1) + "/";
        writePart(out, lik + "telo", renderPart(c, [&](Pen& p) { drawBody(p, c); }));
        writePart(out, lik + "kosa_def", renderPart(c, [&](Pen& p) { drawHair(p, c, c.defaultHair, c.hair, 0); }));
        // The portrait is painted back to front in a single image: wings, body, dress, then hair.
        writePart(out, lik + "meni", renderPart(c, [&](Pen& p) {
                      drawWings(p, c, 0);
                      drawBody(p, c);
                      drawMenuDress(p, c);
                      drawHair(p, c, c.defaultHair, c.hair, 0);
                  }));

        std::vector<Image> hair, wings;
        for (int f = 0; f < 3; ++f) {
            // The three hair frames sway by 0, 0.5 and 1.0, while the wings below take the frame
            // number itself.
            hair.push_back(renderPart(c, [&](Pen& p) { drawHair(p, c, c.defaultHair, c.hair, f * 0.5); }));
            wings.push_back(renderPart(c, [&](Pen& p) { drawWings(p, c, f); }));
        }
        const std::string hairSheet = hairSheetPath(c), wingSheet = wingSheetPath(c);
        writeFrameSheet(out, hairSheet, hair);
        writeFrameSheet(out, wingSheet, wings);

        for (const Category& cat : categories()) {
            for (int item = 1; item <= 6; ++item) {
                const std::string path = itemPath(c, cat, item);
                writePart(out, path, renderItem(c, cat, item));
                // Icons go through picture, so they get no .sprites file, unlike the worn item
                // above, which needs its own pivot.
                out.picture(iconPath(c, cat) + "/" + std::to_string(item), renderIcon(c, cat, item));
            }
        }
    }
}

void generateAll(Output& out) {
    generateCharacters(out);
    generateBackgrounds(out);
    generateInterface(out);
    // This has to stay last, since paths recorded after it would be left out of the manifest.
    out.writeManifest();
}

}  // namespace artgen
