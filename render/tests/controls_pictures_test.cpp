/*
 * Renders two complete settings screens, one in Material and one in iOS style, and compares each
 * with a stored reference picture. Both take the same path: the document is shown, the clock moves
 * on, pending work runs, the host draws, and the finished frame is compared. No input is sent, so
 * the picture shows the state given by the attributes and by the variables declared on the root
 * element. What is tested is how the controls look side by side, not how they react.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/tests/headless_document_fixture.h"
#include "render/tests/picture_compare.h"

namespace tovik::render {
namespace {

class ControlsPicturesTest : public testing::HeadlessDocumentTest {
 protected:
  const quillon::Image& picture(const std::string& text, quillon::Size size) {
    show(text, size);
    // Half a second lets shorter opening animations run out, so the frame does not catch one
    // midway. The loop then has to run before the pump, or the picture would miss work that has
    // just fallen due.
    clock.advance(std::chrono::milliseconds(500));
    loop.runUntilIdle();
    host->pump();
    // Handed out by reference and not copied, so compare it before the host draws again.
    return host->frame();
  }
};

TEST_F(ControlsPicturesTest, AMaterialSettingsScreen) {
  // The handlers do not run here, yet they shape the picture: a FilterChip without onSelected, for
  // one, would be disabled. The theme variable is "light", so the first radio tile matches its
  // group value and the second does not. The expansion tile starts open, which brings its chips
  // into the frame without a tap.
  const quillon::Image& image = picture(
      "ColoredBox color: \"#FFFFFFFF\" @wifi: true @usage: false @theme: \"light\" @on: true\n"
      "  SizedBox width: 360 height: 560\n"
      "    Column crossAxisAlignment: stretch\n"
      "      ListTile onTap: (){ on = true }\n"
      "        Text \"Account\" id: \"title\"\n"
      "        Text \"Signed in as ada\" id: \"subtitle\"\n"
      "        Text \"A\" id: \"leading\"\n"
      "      SwitchListTile value: {wifi} onChanged: (value){ wifi = value }\n"
      "        Text \"Wi-Fi\" id: \"title\"\n"
      "        Text \"Connected\" id: \"subtitle\"\n"
      "      CheckboxListTile value: {usage} onChanged: (value){ usage = value } controlAffinity: "
      "\"leading\"\n"
      "        Text \"Send usage data\" id: \"title\"\n"
      "      RadioListTile value: \"light\" groupValue: {theme} onChanged: (value){ theme = value }\n"
      "        Text \"Light theme\" id: \"title\"\n"
      "      RadioListTile value: \"dark\" groupValue: {theme} onChanged: (value){ theme = value }\n"
      "        Text \"Dark theme\" id: \"title\"\n"
      "      ExpansionTile initiallyExpanded: true expandedCrossAxisAlignment: \"start\"\n"
      "        Text \"Advanced\" id: \"title\"\n"
      "        Text \"Cache size: 12 MB\"\n"
      "        Row spacing: 8\n"
      "          FilterChip selected: {on} onSelected: (selected){ on = selected }\n"
      "            Text \"Offline\" id: \"label\"\n"
      "          ChoiceChip selected: false onSelected: (selected){ on = selected }\n"
      "            Text \"Beta\" id: \"label\"\n"
      "          Chip onDeleted: (){ on = false }\n"
      "            Text \"Tag\" id: \"label\"\n"
      "      DataTable headingRowHeight: 40 dataRowMinHeight: 36\n"
      "        Text \"Device\" id: \"column\"\n"
      "        Text \"Last seen\" id: \"column\" numeric: true\n"
      "        Row id: \"row\" selected: true\n"
      "          Text \"Laptop\"\n"
      "          Text \"2 min\"\n"
      "        Row id: \"row\"\n"
      "          Text \"Phone\"\n",
      {360, 560});
  // A change to the document that alters the picture needs a new reference image along with it.
  EXPECT_TRUE(testing::matchesReviewedPicture(image, "controls/settings_material.png"));
}

TEST_F(ControlsPicturesTest, AnIosSettingsScreen) {
  // The indicator is told not to animate, so its ticks do not depend on the moment of drawing. The
  // picker needs its itemExtent, since without one it builds to nothing. One text field starts
  // with "Ada" from the name variable, while the other has just a placeholder, so both looks are
  // covered.
  const quillon::Image& image = picture(
      "ColoredBox color: \"#FFF2F2F7\" @wifi: true @name: \"Ada\"\n"
      "  SizedBox width: 360 height: 480\n"
      "    Column crossAxisAlignment: stretch\n"
      "      CupertinoListSection\n"
      "        Text \"NETWORK\" id: \"header\"\n"
      "        CupertinoListTile\n"
      "          Text \"Wi-Fi\" id: \"title\"\n"
      "          CupertinoSwitch id: \"trailing\" value: {wifi} onChanged: (value){ wifi = value }\n"
      "        CupertinoListTile onTap: (){ wifi = true }\n"
      "          Text \"Bluetooth\" id: \"title\"\n"
      "          Text \"On\" id: \"additionalInfo\"\n"
      "        Text \"Devices nearby can find this one.\" id: \"footer\"\n"
      "      CupertinoListSection\n"
      "        Text \"ACCOUNT\" id: \"header\"\n"
      "        CupertinoListTile\n"
      "          Text \"Ada Lovelace\" id: \"title\"\n"
      "          Text \"Apple ID, iCloud\" id: \"subtitle\"\n"
      "        CupertinoListTile\n"
      "          Text \"Syncing\" id: \"title\"\n"
      "          CupertinoActivityIndicator id: \"trailing\" animating: false\n"
      "      CupertinoListSection\n"
      "        Text \"NAME\" id: \"header\"\n"
      "        CupertinoTextField value: $name placeholder: \"Your name\"\n"
      "        CupertinoTextField placeholder: \"Nickname\"\n"
      "      SizedBox height: 110\n"
      "        CupertinoPicker itemExtent: 30\n"
      "          Text \"Daily\"\n"
      "          Text \"Weekly\"\n"
      "          Text \"Monthly\"\n",
      {360, 480});
  EXPECT_TRUE(testing::matchesReviewedPicture(image, "controls/settings_ios.png"));
}

}  // namespace
}  // namespace tovik::render
