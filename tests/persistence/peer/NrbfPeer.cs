// The other side of the save-file check: .NET's own BinaryFormatter (Mono). For every case in
// the folder given, it reads the file our writer made and compares it with the described
// record, then writes the described record itself for our decoder to read.
//
// A case is "<name>.case" (UTF-8 lines): "level" and the number, or "outfit", the selected id,
// then the owned ids in order. It reads "<name>.ours.fun" and writes "<name>.theirs.fun".
// Exit status 0 when every file read back as described.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class Player_Data {
    public int level;
    public Player_Data(int Level) { level = Level; }
}

[Serializable]
public class CharactorData {
    public Dictionary<string, string> ownedCharactors = new Dictionary<string, string>();
    public string currentCharactorId;
}

// The game's records are written under a library of the writer's choosing: bind by class name.
sealed class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "Player_Data") return typeof(Player_Data);
        if (typeName == "CharactorData") return typeof(CharactorData);
        return null;  // system types: the formatter's own lookup
    }
}

static class NrbfPeer {
    static int Main(string[] args) {
        if (args.Length != 1) {
            Console.Error.WriteLine("usage: NrbfPeer.exe FOLDER");
            return 2;
        }
        int failures = 0;
        foreach (string casePath in Directory.GetFiles(args[0], "*.case").OrderBy(p => p, StringComparer.Ordinal)) {
            string stem = casePath.Substring(0, casePath.Length - ".case".Length);
            string[] lines = File.ReadAllLines(casePath, new UTF8Encoding(false));
            object expected = Describe(lines);
            try {
                object ours = Read(stem + ".ours.fun");
                string difference = Compare(expected, ours);
                if (difference != null) {
                    Console.WriteLine("FAIL " + Path.GetFileName(stem) + ": " + difference);
                    failures++;
                }
            } catch (Exception e) {
                Console.WriteLine("FAIL " + Path.GetFileName(stem) + ": " + e.GetType().Name + ": " + e.Message);
                failures++;
            }
            using (FileStream file = File.Create(stem + ".theirs.fun")) new BinaryFormatter().Serialize(file, expected);
        }
        Console.WriteLine(failures == 0 ? "all cases read back" : failures + " cases failed");
        return failures == 0 ? 0 : 1;
    }

    static object Describe(string[] lines) {
        if (lines[0] == "level") return new Player_Data(int.Parse(lines[1]));
        var record = new CharactorData { currentCharactorId = lines[1] };
        for (int i = 2; i < lines.Length; i++) record.ownedCharactors.Add(lines[i], lines[i]);
        return record;
    }

    static object Read(string path) {
        var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
        using (FileStream file = File.OpenRead(path)) return formatter.Deserialize(file);
    }

    static string Compare(object expected, object actual) {
        if (expected is Player_Data) {
            var a = actual as Player_Data;
            if (a == null) return "not a Player_Data but " + (actual == null ? "null" : actual.GetType().Name);
            int level = ((Player_Data)expected).level;
            return a.level == level ? null : "level " + a.level + ", expected " + level;
        }
        var e = (CharactorData)expected;
        var o = actual as CharactorData;
        if (o == null) return "not a CharactorData but " + (actual == null ? "null" : actual.GetType().Name);
        if (o.currentCharactorId != e.currentCharactorId) return "selected '" + o.currentCharactorId + "', expected '" + e.currentCharactorId + "'";
        if (o.ownedCharactors == null) return "no dictionary";
        var got = o.ownedCharactors.ToList();
        var want = e.ownedCharactors.ToList();
        if (got.Count != want.Count) return got.Count + " owned, expected " + want.Count;
        for (int i = 0; i < got.Count; i++) {
            if (got[i].Key != want[i].Key || got[i].Value != want[i].Value)
                return "pair " + i + " is '" + got[i].Key + "' -> '" + got[i].Value + "', expected '" + want[i].Key + "'";
        }
        foreach (var pair in want) {
            if (!o.ownedCharactors.ContainsKey(pair.Key)) return "lookup of '" + pair.Key + "' fails";
        }
        return null;
    }
}
