// SPDX-License-Identifier: GPL-3.0-or-later
#include "convert/IncludedPictures.h"

#include "common/Files.h"
#include "support/FakeWordProcessor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace leafsmith;
using namespace leafsmith::test;

namespace {

// Builds one RTF field group with the instruction in \fldinst and the shown result in \fldrslt;
// for example, Field("X") gives {\field{\*\fldinst X}{\fldrslt }}.
std::string Field(const std::string& instruction, const std::string& result = "") {
    return "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + result + "}}";
}

TEST(IncludedPictures, FoundAsWordAndOtherProgramsWriteThem) {
    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> targets;
        // Set only where the file name is made by a nested field; IncludedPictures then reports an
        // empty target with computed true.
        bool computed = false;
    } cases[] = {
        {"a file URL", Field("INCLUDEPICTURE \"file:///root/x.png\" \\\\d"), {"file:///root/x.png"}},
        {"split over groups, doubled backslashes",
         Field("{\\rtlch\\fcs1 \\af0 INCLUDE}{PICTURE  \"C:\\\\\\\\Pics\\\\\\\\a.png\" \\\\* MERGEFORMAT }",
               "{\\pict\\pngblip 89504e47}"),
         {"C:\\Pics\\a.png"}},
        {"unquoted, small letters", Field("includepicture pic.png"), {"pic.png"}},
        {"switches first",
         Field("INCLUDEPICTURE \\\\d \\\\c PNG \\\\* MERGEFORMAT \"a b.png\""),
         {"a b.png"}},
        {"escaped characters",
         Field("INCLUDEPICTURE \"caf\\'e9 \\u8364?\\{x\\}.png\""),
         {"caf\xE9 \xE2\x82\xAC{x}.png"}},
        {"another field", Field("HYPERLINK \"http://x/\""), {}},
        {"a name made by another field",
         Field("INCLUDEPICTURE \"{\\field{\\*\\fldinst MERGEFIELD x}}\""),
         {""},
         true},
        {"data of the field", Field("INCLUDEPICTURE \"a.png\"{\\*\\datafield 0041}"), {"a.png"}},
        {"braces inside binary data", "{\\pict\\bin6 }}{{{}" + Field("INCLUDEPICTURE b.png"), {"b.png"}},
        {"two", Field("INCLUDEPICTURE a.png") + "\\par " + Field("INCLUDEPICTURE b.png"), {"a.png", "b.png"}},
        // Found by fuzzing: a group that turns into an instruction after holding one is one field.
        {"an instruction late in a group that held one",
         "{\\field{\\fldinst INCLUDEPICTURE a.png} x\\fldinst INCLUDEPICTURE b.png}",
         {"b.png"}},
    };
    for (const auto& c : cases) {
        // Each body is wrapped in a minimal RTF header, so begin and end are offsets into this
        // whole string.
        const std::string rtf = "{\\rtf1\\ansi " + c.body + "}";
        const std::vector<IncludedPicture> found = IncludedPictures(rtf);
        std::vector<std::string> targets;
        for (const IncludedPicture& picture : found) {
            targets.push_back(picture.target);
            EXPECT_EQ(picture.computed, c.computed) << c.name;
            // begin and end must span the whole field group: it opens and closes with a brace and
            // holds the instruction.
            const std::string group = rtf.substr(picture.begin, picture.end - picture.begin);
            EXPECT_EQ(group.front(), '{') << c.name;
            EXPECT_EQ(group.back(), '}') << c.name;
            EXPECT_NE(group.find("\\fldinst"), std::string::npos) << c.name;
        }
        EXPECT_EQ(targets, c.targets) << c.name;
    }
}

// The office reads an included picture while it loads the document: the copy it opens names only the
// real pictures of the document's folder, by their absolute path, and nothing else.
TEST(IncludedPictures, OnlyPicturesOfTheDocumentsFolderAreLeftToTheOffice) {
    // The document lives in doc and the converter's copy in work, while outside holds a real
    // picture the document must not reach.
    TempFolder dir;
    CreateFolders(dir.file("doc"));
    CreateFolders(dir.file("outside"));
    CreateFolders(dir.file("work"));
    WriteWholeFile(dir.file("doc/my pic.png"), TinyPng());
    WriteWholeFile(dir.file("doc/secret.txt"), "hunter2");
    WriteWholeFile(dir.file("outside/private.png"), TinyPng());
    // There are six fields, in order: a file URL outside doc, a relative path climbing out of doc,
    // a picture in doc whose name has a space, a text file in doc, a web URL, and a name made by a
    // MERGEFIELD.
    const std::string rtf =
        "{\\rtf1\\ansi " + Field("INCLUDEPICTURE \"file://" + dir.file("outside/private.png") + "\"") +
        Field("INCLUDEPICTURE \"../outside/private.png\" \\\\d") +
        Field("INCLUDEPICTURE \"my pic.png\" \\\\d") + Field("INCLUDEPICTURE secret.txt") +
        Field("INCLUDEPICTURE \"http://example.org/pixel.png\"") +
        Field("INCLUDEPICTURE \"{\\field{\\*\\fldinst MERGEFIELD x}}\"") + "}";
    WriteWholeFile(dir.file("work/~tmp.rtf"), rtf);
    // The copy is rewritten in place, with relative names resolved against doc, and one warning
    // comes back per skipped field, in field order. Both outside fields are reported by the same
    // absolute path, and the web URL gets no warning.
    const std::vector<std::string> warnings =
        ConfineIncludedPictures(dir.file("work/~tmp.rtf"), dir.file("doc"));
    const std::string outside = "\": it is outside the document's folder.";
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Skipped the picture \"" + dir.file("outside/private.png") + outside,
                  "Skipped the picture \"" + dir.file("outside/private.png") + outside,
                  "Skipped the picture \"secret.txt\": it is not a picture file.",
                  "Skipped a picture the document includes by a field whose name another field makes.",
              }));
    const std::string copy = ReadWholeFile(dir.file("work/~tmp.rtf"));
    // A skipped field is removed from the copy altogether, so none of the skipped names remain in
    // it.
    EXPECT_EQ(copy.find("private"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("secret"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("MERGEFIELD"), std::string::npos) << copy;
    // The kept picture becomes an absolute file URL with its space written as %20, and its \d
    // switch stays.
    EXPECT_NE(copy.find("INCLUDEPICTURE \"file://" + dir.file("doc/my%20pic.png") + "\" \\\\d}"),
              std::string::npos)
        << copy;
    EXPECT_NE(copy.find("http://example.org/pixel.png"), std::string::npos) << "not a file: left as it was";
    // Two of the six fields are left: the picture in doc and the web URL.
    EXPECT_EQ(IncludedPictures(copy).size(), 2u) << copy;

    // A file that is not RTF is neither changed nor warned about, even when its text reads like an
    // instruction.
    WriteWholeFile(dir.file("work/~tmp.txt"), "INCLUDEPICTURE \"/etc/passwd\"");
    EXPECT_TRUE(ConfineIncludedPictures(dir.file("work/~tmp.txt"), dir.file("doc")).empty());
    EXPECT_EQ(ReadWholeFile(dir.file("work/~tmp.txt")), "INCLUDEPICTURE \"/etc/passwd\"") << "not RTF";
}

} // namespace
