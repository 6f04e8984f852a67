// Writes a zip archive from a JSON list of entries, for archives the zip program will not make:
//   node zip_peer.mjs OUT.zip '[{"name": "../x", "content": "..."}, {"name": "l", "link": "../t"}]'
// An entry may carry "mode" (octal text) for its Unix permissions; "dir": true makes a folder.
import fs from "fs";
import JSZip from "jszip";

const [out, listing] = process.argv.slice(2);
const zip = new JSZip();
for (const entry of JSON.parse(listing)) {
  if (entry.dir) {
    zip.file(entry.name, null, {dir: true, createFolders: false});
  } else if (entry.link !== undefined) {
    zip.file(entry.name, entry.link, {unixPermissions: 0o120777, createFolders: false});
  } else {
    const mode = entry.mode ? parseInt(entry.mode, 8) : 0o100644;
    zip.file(entry.name, entry.content ?? "", {unixPermissions: mode, createFolders: false});
  }
}
const bytes = await zip.generateAsync({type: "nodebuffer", platform: "UNIX"});
fs.writeFileSync(out, bytes);
