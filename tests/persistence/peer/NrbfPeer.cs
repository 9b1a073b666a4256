// The other side of the save-file check: .NET's own BinaryFormatter (Mono). For every case in
// the folder given, it reads the file our writer made and compares it with the described
// record, then writes the described record itself for our decoder to read.
//
// A case is "<name>.case" (UTF-8 lines): "level" and the number, or "outfit", the selected id,
// then the owned ids in order. It reads "<name>.ours.fun" and writes "<name>.theirs.fun".
// Words after the kind make their file one that the game must read although it never writes
// one: "nulls=N" adds a string[N] of nulls to the level record, "then=L" writes a second
// stream (level L) after the first, "null-selected" and "null-values" store null for the
// selected id and for every owned id's value. The described record is what reads back.
// Exit status 0 when every file read back as described.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace Later {
    // A level record with a member the game does not know, written under the same class name.
    [Serializable]
    public class Player_Data {
        public int level;
        public string[] names;
    }
}

sealed class SameNameBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) { return null; }
    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = null;
        typeName = type == typeof(Later.Player_Data) ? "Player_Data" : null;
    }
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
            string[] kind = lines[0].Split(' ');
            object expected = Describe(kind[0], lines);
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
            using (FileStream file = File.Create(stem + ".theirs.fun")) WriteTheirs(file, kind, expected);
        }
        Console.WriteLine(failures == 0 ? "all cases read back" : failures + " cases failed");
        return failures == 0 ? 0 : 1;
    }

    static object Describe(string kind, string[] lines) {
        if (kind == "level") return new Player_Data(int.Parse(lines[1]));
        var record = new CharactorData { currentCharactorId = lines[1] };
        for (int i = 2; i < lines.Length; i++) record.ownedCharactors.Add(lines[i], lines[i]);
        return record;
    }

    static string Option(string[] kind, string name) {
        foreach (string word in kind.Skip(1)) {
            if (word == name) return "";
            if (word.StartsWith(name + "=")) return word.Substring(name.Length + 1);
        }
        return null;
    }

    static void WriteTheirs(Stream file, string[] kind, object expected) {
        object theirs = expected;
        var level = expected as Player_Data;
        var outfit = expected as CharactorData;
        string nulls = Option(kind, "nulls");
        if (level != null && nulls != null)
            theirs = new Later.Player_Data { level = level.level, names = new string[int.Parse(nulls)] };
        if (outfit != null && (Option(kind, "null-selected") != null || Option(kind, "null-values") != null)) {
            var changed = new CharactorData();
            changed.currentCharactorId = Option(kind, "null-selected") != null ? null : outfit.currentCharactorId;
            foreach (var pair in outfit.ownedCharactors)
                changed.ownedCharactors.Add(pair.Key, Option(kind, "null-values") != null ? null : pair.Value);
            theirs = changed;
        }
        new BinaryFormatter { Binder = new SameNameBinder() }.Serialize(file, theirs);
        string then = Option(kind, "then");
        if (then != null) new BinaryFormatter().Serialize(file, new Player_Data(int.Parse(then)));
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
