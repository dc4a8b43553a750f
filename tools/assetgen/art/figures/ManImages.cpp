// SPDX-License-Identifier: MIT
// The man's images: his four bodies, every garment and hand item with its sidebar icon, and
// the revolver's pictures of each man in his own clothes. The drawings live in ManBody,
// ManClothes and ManHandItems.
#include "tools/assetgen/art/figures/Man.h"
#include "tools/assetgen/art/figures/ManLines.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures::man {

// Paints the body and the chosen garments into one picture. A value of 0 leaves a garment out; the
// others count from 1 like the image files. The order is what makes them fit: trousers over the
// shafts of the shoes and the shirt's hem, the vest over the tie, the coat over both.
void drawDressed(cairo_t* cr, int id, const Outfit& o) {
    // z-order of his figure: body 2, shirt 4, shoes 4, trousers 5, tie 5, vest 6, coat 10, hand item 11.
    drawBody(cr, id);
    if (o.shirt) drawShirt(cr, o.shirt);
    if (o.shoes) drawShoes(cr, o.shoes);
    if (o.pant) drawPant(cr, o.pant);
    if (o.tie) drawTie(cr, o.tie);
    if (o.vest) drawVest(cr, o.vest);
    if (o.coat) drawCoat(cr, o.coat);
    if (o.hand) drawHandItem(cr, o.hand);
}

void drawCharacter(cairo_t* cr, int id) {
    // Soles on the podium at y 372 of the picture, just above the name plate at y 333, and his
    // hair clear of the picture's top.
    const ManDefaults& d = manDefaults()[static_cast<size_t>(id - 1)];
    const double scale = 0.72, feetY = 372;
    cairo_save(cr);
    cairo_translate(cr, layout::kCharacter.w / 2.0, feetY);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -kCx, -kSoleY);
    const lines::PoseScope pose(id);
    drawDressed(cr, id, {d.shirt, d.pant, d.shoes, d.coat, 0, 0, 0});
    cairo_restore(cr);
}

}  // namespace assetgen::figures::man

namespace assetgen::figures {

namespace L = layout;

// Registers the images of the man: 4 bodies without icons, and 78 garments whose jobs write an
// image and an icon, 82 jobs and 160 files in total. The lambdas refer to `jobs`, so the list must
// still exist when it is run.
void addManJobs(JobList& jobs) {
    for (int id = 1; id <= 4; ++id) {
        const std::string file = name("man/man-%d.png", id);
        jobs.add({file}, [&jobs, id, file] {
            Picture p = picture(L::kManBody);
            man::drawBody(p.cr(), id);
            jobs.save(p, file);
        });
    }
    // One row per kind of garment, so a new category needs a row and not another loop. `draw` is a
    // plain function pointer, which the garment functions fit because they all take a context and
    // a number.
    struct Category {
        const char* pattern;
        const char* icon;
        int count;
        L::Box box;
        void (*draw)(cairo_t*, int);
        std::uint32_t tint;
    };
    // This has to be static: the jobs keep a reference to their row and run after this function
    // has returned. The counts must not exceed the rows of the garment tables, which the draw
    // functions index without a check.
    static const Category categories[] = {
        {"man/shirt/%d.png", "man/icons/shirt/%d.png", 12, L::kShirt, man::drawShirt, 0xd8ecff},
        {"man/pant/%d.png", "man/icons/pant/%d.png", 12, L::kPant, man::drawPant, 0xd8e0ff},
        {"man/coat/%d.png", "man/icons/coat/%d.png", 12, L::kCoat, man::drawCoat, 0xc8d8ff},
        {"man/vest/%d.png", "man/icons/vest/%d.png", 12, L::kVest, man::drawVest, 0xe0e8f0},
        {"man/shoes/%d.png", "man/icons/shoe/%d.png", 10, L::kManShoes, man::drawShoes, 0xe8e0d8},
        {"man/tie/%d.png", "man/icons/tie/%d.png", 10, L::kTie, man::drawTie, 0xffd8e0},
        {"man/hand/%d.png", "man/icons/hand/%d.png", 10, L::kHandItem, man::drawHandItem, 0xfff0c8},
    };
    for (const Category& c : categories)
        for (int n = 1; n <= c.count; ++n) {
            const std::string file = name(c.pattern, n), icon = name(c.icon, n);
            // The row is captured by reference, but the number and the names by value, since these
            // change or vanish with each turn of the loop.
            jobs.add({file, icon}, [&jobs, &c, n, file, icon] {
                Picture p = picture(c.box);
                c.draw(p.cr(), n);
                jobs.save(p, file);
                // The icon is made from the picture that was just saved, so the garment is drawn
                // once and both files show the same thing.
                writeIcon(jobs, p.surface(), icon, hex(c.tint));
            });
        }
}

}  // namespace assetgen::figures
