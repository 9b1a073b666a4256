// .NET's own BinaryFormatter (Mono) on the saves a killed game left: for every folder given, it
// reads Data.fun and Char.fun (those that are there) and writes what they hold to
// "<folder>/read-by-mono.txt" in the lines of "crash_check describe", or "unreadable <file>:
// <why>" for one it cannot read. scripts/crash-campaign compares the two.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

// The saves name a library of the game's choosing: bind by class name.
sealed class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "Player_Data") return typeof(Player_Data);
        if (typeName == "CharactorData") return typeof(CharactorData);
        return null;
    }
}

static class SaveReader {
    static object Read(string path) {
        var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
        using (FileStream file = File.OpenRead(path)) return formatter.Deserialize(file);
    }

    static string Describe(string folder, string name) {
        string path = Path.Combine(folder, name);
        if (!File.Exists(path)) return "";
        try {
            object record = Read(path);
            var level = record as Player_Data;
            if (level != null) return "level " + level.level + "\n";
            var outfit = record as CharactorData;
            if (outfit != null)
                return "outfit " + outfit.currentCharactorId + " " + string.Join(",", outfit.ownedCharactors.Keys) + "\n";
            return "unreadable " + name + ": not a save record\n";
        } catch (Exception e) {
            return "unreadable " + name + ": " + e.GetType().Name + "\n";
        }
    }

    static int Main(string[] folders) {
        foreach (string folder in folders) {
            string text = Describe(folder, "Data.fun") + Describe(folder, "Char.fun");
            File.WriteAllText(Path.Combine(folder, "read-by-mono.txt"), text, new UTF8Encoding(false));
        }
        return 0;
    }
}
