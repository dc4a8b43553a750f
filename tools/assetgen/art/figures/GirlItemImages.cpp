// SPDX-License-Identifier: MIT
// The dress-up room's item images: every dress with its back part, shoes,
// headwear with its back part and bags, each with its sidebar icon. The items
// themselves are drawn by their own modules (GirlDresses, GirlShoes,
// GirlHeadwear, GirlBags) round the figure's body lines.
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Items.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace L = layout;

void addGirlItemJobs(JobList& jobs) {
    for (int n = 1; n <= 30; ++n) {
        const std::string file = name("dress/dress/%d.png", n), icon = name("dress/icons/dress/%d.png", n);
        std::vector<std::string> files{file, icon};
        const bool back = items::dressHasBack(n);
        const std::string backFile = name("dress/dress_back/%d.png", n);
        if (back) files.push_back(backFile);
        jobs.add(files, [&jobs, n, file, icon, back, backFile] {
            Picture p = picture(L::kDress);
            items::drawDress(p.cr(), n);
            jobs.save(shortenLegs(p, L::kDress.x, L::kDress.y), file);
            if (back) {
                Picture b = picture(L::kDressBack);
                items::drawDressBack(b.cr(), n);
                jobs.save(shortenLegs(b, L::kDressBack.x, L::kDressBack.y), backFile);
                // The icon shows the dress with its back part behind it.
                Picture both = picture(L::kDress);
                items::drawDressBack(both.cr(), n);
                items::drawDress(both.cr(), n);
                writeIcon(jobs, both.surface(), icon, items::dressColour(n));
            } else {
                writeIcon(jobs, p.surface(), icon, items::dressColour(n));
            }
        });
    }
    for (int n = 1; n <= 12; ++n) {
        const std::string file = name("dress/shoes/%d.png", n), icon = name("dress/icons/shoe/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kShoes);
            items::drawShoes(p.cr(), n);
            jobs.save(shortenLegs(p, L::kShoes.x, L::kShoes.y), file);
            writeIcon(jobs, p.surface(), icon, items::shoeColour(n));
        });
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string file = name("dress/headwear/%d.png", n), icon = name("dress/icons/head/%d.png", n);
        std::vector<std::string> files{file, icon};
        const std::string backFile = name("dress/headwear/%d-1.png", n);
        if (items::headwearHasBack(n)) files.push_back(backFile);
        jobs.add(files, [&jobs, n, file, icon, backFile] {
            Picture p = picture(L::kHeadwear);
            items::drawHeadwear(p.cr(), n);
            jobs.save(p, file);
            Picture both = picture(L::kHeadBack);
            if (items::headwearHasBack(n)) {
                Picture b = picture(L::kHeadBack);
                items::drawHeadBack(b.cr(), n);
                jobs.save(shortenLegs(b, L::kHeadBack.x, L::kHeadBack.y), backFile);
                items::drawHeadBack(both.cr(), n);
            }
            items::drawHeadwear(both.cr(), n);
            // The veil is the point of headwear 7; the others show their front part.
            writeIcon(jobs, (n == 7 ? both : p).surface(), icon, hex(0xffd0e8));
        });
    }
    jobs.add({"dress/bag/0.png"}, [&jobs] {
        Picture p = picture(L::kBag);
        items::drawBagStrap(p.cr());
        jobs.save(p, "dress/bag/0.png");
    });
    for (int n = 1; n <= 12; ++n) {
        const std::string file = name("dress/bag/%d.png", n), icon = name("dress/icons/bag/%d.png", n);
        jobs.add({file, icon}, [&jobs, n, file, icon] {
            Picture p = picture(L::kBag);
            items::drawBag(p.cr(), n);
            jobs.save(p, file);
            // The icon shows the bag with the top of its strap.
            Picture withStrap(297, 495, 80, 120);
            cairo_save(withStrap.cr());
            cairo_rectangle(withStrap.cr(), 297, 495, 80, 110);
            cairo_clip(withStrap.cr());
            items::drawBagStrap(withStrap.cr());
            cairo_restore(withStrap.cr());
            items::drawBag(withStrap.cr(), n);
            writeIcon(jobs, withStrap.surface(), icon, hex(0xffe0f0));
        });
    }
}

}  // namespace assetgen::figures
